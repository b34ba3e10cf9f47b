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
