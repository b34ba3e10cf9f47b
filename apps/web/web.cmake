# The page: the browser build of the game with its page, worklet, manifest, service
# worker and icons, gathered in QUORVAX_WEB_DIR, a folder that any static host serves.
set(QUORVAX_WEB_DIR ${CMAKE_BINARY_DIR}/web CACHE PATH "Folder the page is gathered in")
set(page ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(icons ${CMAKE_BINARY_DIR}/icons/hicolor)
# The page's images and sounds, packed into quorvax.data and loaded before main; the
# sounds in the form that gzip packs best (platform/web/sound_planes.js).
find_program(QUORVAX_NODE node REQUIRED)
get_property(sounds GLOBAL PROPERTY QUORVAX_SOUND_FILES)
set(web_audio ${CMAKE_BINARY_DIR}/web_audio)
add_custom_command(
  OUTPUT ${web_audio}.stamp
  COMMAND ${QUORVAX_NODE} ${page}/pack_sounds.js ${CMAKE_BINARY_DIR}/audio ${web_audio}
  COMMAND ${CMAKE_COMMAND} -E touch ${web_audio}.stamp
  DEPENDS ${sounds} ${page}/pack_sounds.js ${PROJECT_SOURCE_DIR}/platform/web/sound_planes.js
  COMMENT "Packing the page's sounds"
  VERBATIM)
add_custom_target(web_sounds DEPENDS ${web_audio}.stamp)
# The sounds are made by another folder's command: only its target orders them first.
add_dependencies(web_sounds assets)
add_dependencies(quorvax web_sounds)
target_link_options(quorvax PRIVATE -sENVIRONMENT=web
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/image@/data/image"
  "SHELL:--preload-file ${web_audio}@/data/audio")
# The backend's page-side scripts are linked into quorvax.js.
set_property(TARGET quorvax APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/web_input.js
             ${PROJECT_SOURCE_DIR}/platform/web/web_audio.js ${PROJECT_SOURCE_DIR}/platform/web/web_files.js
             ${PROJECT_SOURCE_DIR}/platform/web/sound_planes.js ${web_audio}.stamp)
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
