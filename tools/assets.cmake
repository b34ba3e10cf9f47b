# Builds the game's pictures and sounds from their text sources in assets/ and places
# them beside the executables: ${CMAKE_BINARY_DIR}/image and ${CMAKE_BINARY_DIR}/audio,
# with the desktop icons in ${CMAKE_BINARY_DIR}/icons.
# `assets` is part of every build; `contact_sheet` draws the sheet large for checking.
add_library(quorvax_sheet_source STATIC sheet_source.cpp)
target_include_directories(quorvax_sheet_source PUBLIC ${PROJECT_SOURCE_DIR})
add_library(quorvax_sound_synth STATIC sound_synth.cpp)
target_include_directories(quorvax_sound_synth PUBLIC ${PROJECT_SOURCE_DIR})

# A cross build runs the tools of a build for this machine (QUORVAX_HOST_TOOLS, the
# folder that holds them), since its own would not run here.
if(CMAKE_CROSSCOMPILING)
  set(QUORVAX_HOST_TOOLS "" CACHE PATH "Folder of the asset tools built for this machine")
  foreach(tool make_sheet make_sounds make_contact_sheet make_icons)
    add_executable(${tool} IMPORTED)
    set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${QUORVAX_HOST_TOOLS}/${tool})
  endforeach()
else()
  add_executable(make_sheet make_sheet.cpp)
  target_link_libraries(make_sheet PRIVATE quorvax_sheet_source PkgConfig::SDL2)
  add_executable(make_contact_sheet make_contact_sheet.cpp)
  target_link_libraries(make_contact_sheet PRIVATE quorvax_sheet_source quorvax_stb)
  add_executable(make_sounds make_sounds.cpp)
  target_link_libraries(make_sounds PRIVATE quorvax_sound_synth)
  add_library(quorvax_ico STATIC ico_write.cpp)
  target_include_directories(quorvax_ico PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(quorvax_ico PRIVATE quorvax_stb)
  add_executable(make_icons make_icons.cpp)
  target_link_libraries(make_icons PRIVATE quorvax_sheet_source quorvax_ico quorvax_stb)
endif()

set(QUORVAX_ASSET_SOURCES ${CMAKE_SOURCE_DIR}/assets)
set(QUORVAX_IMAGE_DIR ${CMAKE_BINARY_DIR}/image)
set(QUORVAX_AUDIO_DIR ${CMAKE_BINARY_DIR}/audio)
set(QUORVAX_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(QUORVAX_WINDOWS_ICON ${CMAKE_BINARY_DIR}/icons/quorvax.ico)

add_custom_command(
  OUTPUT ${QUORVAX_IMAGE_DIR}/quorvax.bmp ${QUORVAX_IMAGE_DIR}/blank.bmp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUORVAX_IMAGE_DIR}
  COMMAND make_sheet ${QUORVAX_ASSET_SOURCES}/sheet.txt ${QUORVAX_IMAGE_DIR}
  DEPENDS make_sheet ${QUORVAX_ASSET_SOURCES}/sheet.txt
  COMMENT "Drawing the sprite sheet"
  VERBATIM)

# The desktop icons (installed with the game), the window's icon, beside the images, and
# the icon compiled into the Windows executable.
set(QUORVAX_ICON_SIZES 16 22 24 32 48 64 128 256)
set(QUORVAX_ICONS ${QUORVAX_ICON_SIZES})
list(TRANSFORM QUORVAX_ICONS REPLACE "^([0-9]+)$" "${QUORVAX_ICON_DIR}/\\1x\\1/apps/quorvax.png")
add_custom_command(
  OUTPUT ${QUORVAX_ICONS} ${QUORVAX_IMAGE_DIR}/icon.bmp ${QUORVAX_WINDOWS_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUORVAX_IMAGE_DIR}
  COMMAND make_icons ${QUORVAX_ASSET_SOURCES}/sheet.txt ${QUORVAX_ICON_DIR} ${QUORVAX_IMAGE_DIR}/icon.bmp
          ${QUORVAX_WINDOWS_ICON}
  DEPENDS make_icons ${QUORVAX_ASSET_SOURCES}/sheet.txt
  COMMENT "Drawing the icons"
  VERBATIM)

set(QUORVAX_SOUNDS 1 2 3 4 fire hit lose ufo ufohit lifeup)
list(TRANSFORM QUORVAX_SOUNDS PREPEND ${QUORVAX_AUDIO_DIR}/)
list(TRANSFORM QUORVAX_SOUNDS APPEND .wav)
# The browser's page ships the sounds in a form of its own, made from these.
set_property(GLOBAL PROPERTY QUORVAX_SOUND_FILES ${QUORVAX_SOUNDS})
add_custom_command(
  OUTPUT ${QUORVAX_SOUNDS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUORVAX_AUDIO_DIR}
  COMMAND make_sounds ${QUORVAX_ASSET_SOURCES}/sounds.txt ${QUORVAX_AUDIO_DIR}
  DEPENDS make_sounds ${QUORVAX_ASSET_SOURCES}/sounds.txt
  COMMENT "Synthesising the sounds"
  VERBATIM)

add_custom_target(assets ALL
  DEPENDS ${QUORVAX_IMAGE_DIR}/quorvax.bmp ${QUORVAX_IMAGE_DIR}/blank.bmp ${QUORVAX_SOUNDS}
          ${QUORVAX_ICONS} ${QUORVAX_IMAGE_DIR}/icon.bmp ${QUORVAX_WINDOWS_ICON})

add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/contact_sheet.png
  COMMAND make_contact_sheet ${QUORVAX_ASSET_SOURCES}/sheet.txt ${CMAKE_BINARY_DIR}/contact_sheet.png
  DEPENDS make_contact_sheet ${QUORVAX_ASSET_SOURCES}/sheet.txt
  COMMENT "Drawing the contact sheet"
  VERBATIM)
add_custom_target(contact_sheet DEPENDS ${CMAKE_BINARY_DIR}/contact_sheet.png)
