# The page: the browser build of the game with its page, worklet, manifest, service
# worker and icons, gathered in QUORVAX_WEB_DIR, a folder that any static host serves.
set(QUORVAX_WEB_DIR ${CMAKE_BINARY_DIR}/web CACHE PATH "Folder the page is gathered in")
set(page ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(icons ${CMAKE_BINARY_DIR}/icons/hicolor)
# The backend's page-side scripts are linked into quorvax.js.
set_property(TARGET quorvax APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/web_input.js
             ${PROJECT_SOURCE_DIR}/platform/web/web_audio.js ${PROJECT_SOURCE_DIR}/platform/web/web_files.js)
add_custom_command(TARGET quorvax POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUORVAX_WEB_DIR}/icons
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          ${CMAKE_BINARY_DIR}/quorvax.js ${CMAKE_BINARY_DIR}/quorvax.wasm ${CMAKE_BINARY_DIR}/quorvax.data
          ${page}/index.html ${page}/page.js ${page}/manifest.webmanifest ${page}/service-worker.js
          ${PROJECT_SOURCE_DIR}/platform/web/web_audio_worklet.js ${QUORVAX_WEB_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${icons}/64x64/apps/quorvax.png ${QUORVAX_WEB_DIR}/icons/icon-64.png
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${icons}/128x128/apps/quorvax.png ${QUORVAX_WEB_DIR}/icons/icon-128.png
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${icons}/256x256/apps/quorvax.png ${QUORVAX_WEB_DIR}/icons/icon-256.png
  COMMENT "Gathering the page in ${QUORVAX_WEB_DIR}"
  VERBATIM)
