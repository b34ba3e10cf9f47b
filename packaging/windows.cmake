# The Windows executables' resources (icon, version information, manifest) and, in a
# Release build, their debug sections left out. The zip and the installer are made
# from the built files by tools/setup.sh windows.
set(QUORVAX_WINDOWS_DIR ${CMAKE_CURRENT_LIST_DIR}/windows)
set(QUORVAX_WINDOWS_ICON ${CMAKE_BINARY_DIR}/icons/quorvax.ico)
set(QUORVAX_VERSION_QUAD ${PROJECT_VERSION}.0)
set(QUORVAX_MANIFEST ${CMAKE_BINARY_DIR}/packaging/quorvax.manifest)
configure_file(${QUORVAX_WINDOWS_DIR}/quorvax.manifest ${QUORVAX_MANIFEST} @ONLY)

function(quorvax_windows_resources target description)
  set(QUORVAX_EXE_NAME ${target})
  set(QUORVAX_FILE_DESCRIPTION ${description})
  set(script ${CMAKE_BINARY_DIR}/packaging/${target}.rc)
  configure_file(${QUORVAX_WINDOWS_DIR}/quorvax.rc.in ${script} @ONLY)
  target_sources(${target} PRIVATE ${script})
  # windres reads the icon and the manifest: a new one of either rebuilds the resources.
  set_source_files_properties(${script} TARGET_DIRECTORY ${target} PROPERTIES
                              OBJECT_DEPENDS "${QUORVAX_WINDOWS_ICON};${QUORVAX_MANIFEST}")
  if(CMAKE_BUILD_TYPE STREQUAL Release)
    target_link_options(${target} PRIVATE -s)
  endif()
endfunction()

quorvax_windows_resources(quorvax "Quorvax, an arcade game")
if(QUORVAX_DRIVER)
  quorvax_windows_resources(quorvax-headless "Quorvax on a virtual clock, for tests")
endif()

# What a Windows player gets: the zip (the game with its pictures and sounds, a README
# and the licence in one folder) and the installer made from the same folder with
# NSIS's makensis, which runs on the build machine.
set(QUORVAX_ZIP_DIR ${CMAKE_BINARY_DIR}/zip/quorvax)
configure_file(${QUORVAX_WINDOWS_DIR}/README.txt ${CMAKE_BINARY_DIR}/packaging/README.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/packaging/LICENSE.txt NEWLINE_STYLE CRLF)
add_custom_target(windows_zip
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/zip
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUORVAX_ZIP_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:quorvax> ${CMAKE_BINARY_DIR}/packaging/README.txt
          ${CMAKE_BINARY_DIR}/packaging/LICENSE.txt ${QUORVAX_ZIP_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/image ${QUORVAX_ZIP_DIR}/image
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/audio ${QUORVAX_ZIP_DIR}/audio
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/zip
          ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/quorvax-windows.zip --format=zip quorvax
  DEPENDS quorvax assets
  COMMENT "Packing quorvax-windows.zip"
  VERBATIM)
find_program(QUORVAX_MAKENSIS makensis)
if(QUORVAX_MAKENSIS)
  add_custom_target(windows_installer
    COMMAND ${QUORVAX_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DFILES=${QUORVAX_ZIP_DIR}
            -DICON=${QUORVAX_WINDOWS_ICON} -DOUTFILE=${CMAKE_BINARY_DIR}/quorvax-setup.exe
            ${QUORVAX_WINDOWS_DIR}/installer.nsi
    DEPENDS windows_zip
    COMMENT "Making quorvax-setup.exe"
    VERBATIM)
endif()
