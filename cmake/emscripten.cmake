# The browser build with emscripten (configured through emcmake): exceptions on, since
# the program reports bad files by throwing; memory that grows with what is loaded;
# and a runtime that ends with main, so that exit codes and flushed files reach node.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
