# quorvax-board, the score board server and verifier, over a library of its own:
# journal intake, the store (SQLite or PostgreSQL), the verifier, the HTTP routes.
pkg_check_modules(BOARD_LIBS REQUIRED IMPORTED_TARGET cpp-httplib libpqxx sqlite3)

add_library(board_core STATIC
  board/intake.cpp board/names.cpp board/daily.cpp board/verify.cpp board/worker.cpp
  board/sqlite_store.cpp board/postgres_store.cpp)
target_include_directories(board_core PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(board_core PUBLIC PkgConfig::BOARD_LIBS nlohmann_json::nlohmann_json session_journal)

add_library(board_http STATIC board/api.cpp board/page.cpp)
target_link_libraries(board_http PUBLIC board_core)

add_executable(quorvax-board board/main.cpp board/options.cpp)
target_link_libraries(quorvax-board PRIVATE board_http)
target_compile_definitions(quorvax-board PRIVATE QUORVAX_VERSION="${PROJECT_VERSION}")
set_target_properties(quorvax-board PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(quorvax-board quorvax-headless)
