# Installing Quorvax (cmake --install) and packaging it for Debian (cpack -G DEB): the
# game and the headless driver in games/ (Debian's place for games), the images and
# sounds in share/games/quorvax/, the desktop entry, icons, AppStream metainfo and
# screenshots, the compressed man pages, and the licence and changelog in
# share/doc/quorvax/.
include(GNUInstallDirs)
set(QUORVAX_BIN_DIR games)

set(QUORVAX_APP_ID org.quorvax.Quorvax)
set(QUORVAX_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/quorvax)

# The game finds its data relative to its own folder, so a relocated install works.
file(RELATIVE_PATH QUORVAX_DATA_FROM_BIN /prefix/${QUORVAX_BIN_DIR} /prefix/${QUORVAX_DATA_DIR})
target_compile_definitions(platform_paths PRIVATE QUORVAX_DATA_FROM_BIN="${QUORVAX_DATA_FROM_BIN}")

install(TARGETS quorvax RUNTIME DESTINATION ${QUORVAX_BIN_DIR})
if(QUORVAX_DRIVER)
  install(TARGETS quorvax-headless RUNTIME DESTINATION ${QUORVAX_BIN_DIR})
endif()
install(DIRECTORY ${CMAKE_BINARY_DIR}/image ${CMAKE_BINARY_DIR}/audio DESTINATION ${QUORVAX_DATA_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/quorvax.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${QUORVAX_APP_ID}.desktop)
# The software centres fetch screenshots from the web: the project's site holds the same
# pictures as the package (share/games/quorvax/screenshots). The project has no site of
# its own yet: whoever publishes the package names the folder where they put them.
set(QUORVAX_SCREENSHOTS_URL https://c-seed-555e6b24.example/quorvax/screenshots
    CACHE STRING "The web folder holding the metainfo's screenshots (menu.png, play.png)")
set(QUORVAX_SHOT_WIDTH 384)
set(QUORVAX_SHOT_HEIGHT 384)
configure_file(${CMAKE_CURRENT_LIST_DIR}/quorvax.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${QUORVAX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${QUORVAX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Man pages and the changelog are installed compressed, without a time stamp in the
# gzip header so that two builds make the same package.
set(QUORVAX_GZIPPED)
function(quorvax_gzip source destination)
  configure_file(${source} ${CMAKE_BINARY_DIR}/packaging/${destination} @ONLY)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/packaging/${destination}.gz
    COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/packaging/${destination}
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/${destination}
    VERBATIM)
  set(QUORVAX_GZIPPED ${QUORVAX_GZIPPED} ${CMAKE_BINARY_DIR}/packaging/${destination}.gz PARENT_SCOPE)
endfunction()
quorvax_gzip(${CMAKE_CURRENT_LIST_DIR}/quorvax.6.in quorvax.6)
quorvax_gzip(${CMAKE_CURRENT_LIST_DIR}/quorvax-headless.6.in quorvax-headless.6)
quorvax_gzip(${CMAKE_CURRENT_LIST_DIR}/changelog.in changelog)
add_custom_target(packaging_files ALL DEPENDS ${QUORVAX_GZIPPED})
install(FILES ${CMAKE_BINARY_DIR}/packaging/quorvax.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
if(QUORVAX_DRIVER)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/quorvax-headless.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The screenshots (the menu and a game in play), taken by the headless driver from a
# fixed key script and seed in a folder of its own, so that they are the same on every
# build.
if(QUORVAX_DRIVER AND NOT CMAKE_CROSSCOMPILING)
  set(QUORVAX_SHOTS_DIR ${CMAKE_BINARY_DIR}/screenshots)
  set(QUORVAX_SHOTS ${QUORVAX_SHOTS_DIR}/menu.png ${QUORVAX_SHOTS_DIR}/play.png)
  add_custom_command(
    OUTPUT ${QUORVAX_SHOTS}
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:quorvax-headless> -DBUILD=${CMAKE_BINARY_DIR}
            -DKEYS=${CMAKE_CURRENT_LIST_DIR}/screenshots.keys -DOUT=${QUORVAX_SHOTS_DIR}
            -P ${CMAKE_CURRENT_LIST_DIR}/take_screenshots.cmake
    DEPENDS quorvax-headless assets ${CMAKE_CURRENT_LIST_DIR}/screenshots.keys
            ${CMAKE_CURRENT_LIST_DIR}/take_screenshots.cmake
    COMMENT "Taking the screenshots"
    VERBATIM)
  add_custom_target(screenshots ALL DEPENDS ${QUORVAX_SHOTS})
  install(FILES ${QUORVAX_SHOTS} DESTINATION ${QUORVAX_DATA_DIR}/screenshots)
endif()

set(CPACK_PACKAGE_NAME quorvax)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quorvax maintainers <maintainers@users.noreply.c-seed-555e6b24.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: a marching formation of invaders, a cannon and shields")
# Debian wants the long description in lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "A formation of 55 invaders marches across the screen, speeding up as it thins
out and drops towards your cannon. Shoot, hide behind four shields that shots
from both sides wear away, and catch the saucers that cross the top. The ten
best games are kept.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The board's sending loads libcurl when first used, where the library scan cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.85.0)")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
