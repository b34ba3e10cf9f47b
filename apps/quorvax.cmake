# The two executables, built from the same libraries: the desktop game (on SDL2 on
# Linux, on Win32 on Windows) and the scripted headless driver. Both land in the
# build folder beside image/ and audio/, the files they load from their working
# directory.

if(WIN32)
  # A window program: starting it opens no console.
  add_executable(quorvax WIN32 ${CMAKE_CURRENT_SOURCE_DIR}/quorvax.cpp ${CMAKE_CURRENT_SOURCE_DIR}/desktop_options.cpp)
  target_link_libraries(quorvax PRIVATE session platform_win32 platform_desktop platform_console)
elseif(EMSCRIPTEN)
  add_executable(quorvax ${CMAKE_CURRENT_SOURCE_DIR}/quorvax.cpp ${CMAKE_CURRENT_SOURCE_DIR}/desktop_options.cpp)
  target_link_libraries(quorvax PRIVATE session platform_web platform_desktop platform_console)
  include(${CMAKE_CURRENT_SOURCE_DIR}/web/web.cmake)
else()
  add_executable(quorvax ${CMAKE_CURRENT_SOURCE_DIR}/quorvax.cpp ${CMAKE_CURRENT_SOURCE_DIR}/desktop_options.cpp)
  target_link_libraries(quorvax PRIVATE session platform_sdl platform_desktop platform_console)
endif()
if(TARGET quorvax)
  target_compile_definitions(quorvax PRIVATE QUORVAX_VERSION="${PROJECT_VERSION}")
  set_target_properties(quorvax PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  add_dependencies(quorvax assets)
endif()

if(QUORVAX_DRIVER)
  add_executable(quorvax-headless
    headless/main.cpp headless/options.cpp headless/numbers.cpp headless/key_script.cpp
    headless/schedule.cpp headless/run_end.cpp headless/sound_log.cpp
    headless/state_dump.cpp)
  target_link_libraries(quorvax-headless PRIVATE session platform_headless platform_png
                        nlohmann_json::nlohmann_json)
  # Under node, the driver works on the real files of its working directory.
  if(EMSCRIPTEN)
    target_link_options(quorvax-headless PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node)
  endif()
  set_target_properties(quorvax-headless PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  add_dependencies(quorvax-headless assets)
endif()
