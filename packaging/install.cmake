# Installing Quorvax (cmake --install) and packaging it for Debian (cpack -G DEB): the
# game and the headless driver in bin/, the images and sounds in
# share/games/quorvax/, the desktop entry, icons, AppStream metainfo and man page.
include(GNUInstallDirs)

set(QUORVAX_APP_ID org.quorvax.Quorvax)
set(QUORVAX_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/quorvax)

# The game finds its data relative to its own folder, so a relocated install works.
file(RELATIVE_PATH QUORVAX_DATA_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${QUORVAX_DATA_DIR})
target_compile_definitions(platform_paths PRIVATE QUORVAX_DATA_FROM_BIN="${QUORVAX_DATA_FROM_BIN}")

install(TARGETS quorvax RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(QUORVAX_DRIVER)
  install(TARGETS quorvax-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${CMAKE_BINARY_DIR}/image ${CMAKE_BINARY_DIR}/audio DESTINATION ${QUORVAX_DATA_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/quorvax.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${QUORVAX_APP_ID}.desktop)
configure_file(${CMAKE_CURRENT_LIST_DIR}/quorvax.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${QUORVAX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${QUORVAX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(${CMAKE_CURRENT_LIST_DIR}/quorvax.6.in ${CMAKE_BINARY_DIR}/quorvax.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/quorvax.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME quorvax)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quorvax maintainers <maintainers@users.noreply.c-seed-555e6b24.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: a marching formation of invaders, a cannon and shields")
set(CPACK_PACKAGE_DESCRIPTION
    "A formation of 55 invaders marches across the screen, speeding up as it thins out and drops towards your cannon. Shoot, hide behind four shields that shots from both sides wear away, and catch the saucers that cross the top. The ten best games are kept.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
