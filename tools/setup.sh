#!/usr/bin/env bash
# Sets up a Debian machine (run as root), configures and builds Quorvax, then:
#   play      runs the game from the build folder (builds only the game)
#   test      runs every test
#   sanitize  builds and runs every test under AddressSanitizer and UBSan
#   fuzz [S]  builds the fuzz harnesses with clang and fuzzes each for S seconds (60)
#   package   makes the Debian package build/package/quorvax_*.deb and checks it
#             with lintian
#   windows   cross-builds the Windows game (64-bit with its tests, and 32-bit) into
#             build/windows and build/windows-i686, the player's zip and installer
#   windows-test  the windows build, then its tests under Wine (and Xvfb)
#   board     builds the score board and serves it with SQLite on http://localhost:8090
#   web       builds the page into build/web/ (any static host serves that folder)
#   web-play  builds the page and serves it on http://localhost:8080
#   web-test  the page and the headless driver built to WebAssembly: the scenario and
#             journal tests under node, the same bytes as the native driver, and the
#             page's tests in chromium
set -euo pipefail
cd "$(dirname "$0")/.."

# What the game and its asset tools need; the tests and tools for them come on top.
game_packages=(build-essential cmake pkg-config libsdl2-dev libasound2-dev libx11-dev libxext-dev libstb-dev libcurl4-openssl-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
               xvfb xauth xdotool libxtst6 x11-utils x11-apps xfonts-base imagemagick python3
               desktop-file-utils appstream time openbox x11-xkb-utils valgrind sway grim
               libcpp-httplib-dev libpqxx-dev libsqlite3-dev postgresql curl)
# The score board server (built with the tests, which start it).
board_packages=(nlohmann-json3-dev libcpp-httplib-dev libpqxx-dev libsqlite3-dev)
fuzz_packages=(clang libclang-rt-dev)
package_packages=(nlohmann-json3-dev dpkg-dev file lintian)
# The Windows build: mingw-w64 for both widths, GoogleTest's sources to build for the
# target, and Wine (64-bit) to run it.
windows_packages=(g++-mingw-w64-x86-64 g++-mingw-w64-i686 googletest wine wine64 nsis)
# The browser build: Debian's emscripten (no ports: nothing is downloaded) and node;
# its tests drive Debian's chromium with playwright-core from npm.
web_packages=(emscripten nodejs)
web_test_packages=(chromium)
PLAYWRIGHT_CORE=playwright-core@1.66.0

# build_web [DRIVER]: the page in build/web/ (and with DRIVER the WebAssembly headless
# driver) in build/wasm, with the artwork, sounds and native driver of build/web-host.
build_web() {
  local targets=(quorvax)
  [ $# -gt 0 ] && targets+=(quorvax-headless)
  cmake -S . -B build/web-host -DCMAKE_BUILD_TYPE=Release -DQUORVAX_TESTS=OFF -DQUORVAX_BENCH=OFF
  cmake --build build/web-host -j "$jobs" --target assets quorvax-headless
  # Debian's emscripten finds its own node modules there.
  export NODE_PATH=/usr/share/nodejs
  emcmake cmake -S . -B build/wasm -DCMAKE_BUILD_TYPE=Release -DQUORVAX_TESTS=OFF \
    -DQUORVAX_BENCH=OFF -DQUORVAX_HOST_TOOLS="$PWD/build/web-host/tools" -DQUORVAX_WEB_DIR="$PWD/build/web"
  cmake --build build/wasm -j "$jobs" --target "${targets[@]}"
}

install_packages() {  # install_packages PACKAGE...
  local missing=() package
  for package in "$@"; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

jobs=$(nproc)
build() {  # build DIR CMAKE-OPTIONS...
  local dir=$1; shift
  cmake -S . -B "$dir" "$@"
  cmake --build "$dir" -j "$jobs"
}

case "${1:-}" in
  play)
    install_packages "${game_packages[@]}"
    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUORVAX_TESTS=OFF -DQUORVAX_BENCH=OFF -DQUORVAX_DRIVER=OFF
    cmake --build build/release -j "$jobs" --target quorvax
    cd build/release && exec ./quorvax
    ;;
  test)
    install_packages "${game_packages[@]}" "${test_packages[@]}"
    build build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
    ctest --test-dir build/test --output-on-failure -j "$jobs"
    ;;
  sanitize)
    install_packages "${game_packages[@]}" "${test_packages[@]}"
    build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DQUORVAX_SANITIZE=ON -DQUORVAX_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build/sanitize --output-on-failure -j "$jobs"
    ;;
  package)
    install_packages "${game_packages[@]}" "${package_packages[@]}"
    # Debian's hardening flags, as a Debian build of the package would have them.
    flag() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
    build build/package -DCMAKE_BUILD_TYPE=Release -DQUORVAX_TESTS=OFF -DQUORVAX_BENCH=OFF \
      -DCMAKE_CXX_FLAGS="$(flag CPPFLAGS) $(flag CXXFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)"
    (cd build/package && cpack -G DEB)
    lintian --fail-on error,warning build/package/quorvax_*.deb
    ;;
  fuzz)
    install_packages "${game_packages[@]}" "${fuzz_packages[@]}"
    cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DQUORVAX_FUZZ=ON -DQUORVAX_TESTS=OFF -DQUORVAX_DRIVER=OFF -DQUORVAX_BENCH=OFF
    cmake --build build/fuzz --target fuzzers -j "$jobs"
    bash fuzz/run.sh build/fuzz "${2:-60}"
    ;;
  windows|windows-test)
    install_packages "${game_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}"
    # The artwork and sounds are made by this machine's own build of the tools.
    build build/host-tools -DCMAKE_BUILD_TYPE=Release \
      -DQUORVAX_TESTS=OFF -DQUORVAX_BENCH=OFF -DQUORVAX_DRIVER=OFF
    cross=(-DCMAKE_BUILD_TYPE=Release -DQUORVAX_BENCH=OFF
           -DQUORVAX_HOST_TOOLS="$PWD/build/host-tools/tools")
    build build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake "${cross[@]}"
    build build/windows-i686 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake "${cross[@]}" \
      -DQUORVAX_TESTS=OFF
    # What players get: the zip and the installer.
    cmake --build build/windows --target windows_installer
    echo "built build/windows/quorvax.exe, quorvax-headless.exe, quorvax-windows.zip and quorvax-setup.exe"
    if [ "$1" = windows-test ]; then
      ctest --test-dir build/windows --output-on-failure -j "$jobs"
      # The 32-bit build has no test tree of its own; its imports are checked here.
      bash tests/win32/system_dlls_only.sh i686-w64-mingw32-objdump \
        build/windows-i686/quorvax.exe build/windows-i686/quorvax-headless.exe
    fi
    ;;
  board)
    install_packages "${game_packages[@]}" "${board_packages[@]}"
    cmake -S . -B build/board -DCMAKE_BUILD_TYPE=Release -DQUORVAX_TESTS=OFF -DQUORVAX_BENCH=OFF \
      -DQUORVAX_BOARD=ON
    cmake --build build/board -j "$jobs" --target quorvax-board
    echo "the board: http://localhost:8090/ (its runs are kept in build/board/board-data)"
    exec build/board/quorvax-board --data build/board/board-data --port 8090
    ;;
  web)
    install_packages "${game_packages[@]}" nlohmann-json3-dev "${web_packages[@]}"
    build_web
    echo "built the page in build/web/"
    ;;
  web-play)
    install_packages "${game_packages[@]}" nlohmann-json3-dev "${web_packages[@]}" python3
    build_web
    echo "Quorvax is served on http://localhost:8080 (Ctrl+C stops it)"
    exec python3 -m http.server 8080 --bind localhost --directory build/web
    ;;
  web-test)
    install_packages "${game_packages[@]}" "${test_packages[@]}" "${web_packages[@]}" "${web_test_packages[@]}"
    # npm comes with some builds of node (NodeSource's), as a package of its own with Debian's.
    command -v npm >/dev/null || install_packages npm
    build_web driver
    node=(--emulator "node --no-experimental-fetch" --driver build/wasm/quorvax-headless.js --data build/wasm)
    # The end-signal scenario sends SIGTERM and SIGHUP, which end node itself: the
    # WebAssembly program has no signal handlers to catch them.
    python3 tests/scenario/run_scenarios.py "${node[@]}" \
      $(python3 tests/scenario/run_scenarios.py --list | grep -vx end_signals_end_the_run_like_the_close_button)
    python3 tests/replay/run_replay_tests.py "${node[@]}"
    python3 tests/web/same_bytes.py --native build/web-host/quorvax-headless \
      --wasm build/wasm/quorvax-headless.js --data build/web-host
    node tests/web/sound_planes_test.mjs
    npm install --prefix build/web-node --no-audit --no-fund --silent "$PLAYWRIGHT_CORE"
    node tests/web/browser_test.mjs --page build/web --driver build/web-host/quorvax-headless \
      --data build/web-host --modules build/web-node/node_modules
    ;;
  *)
    echo "usage: bash tools/setup.sh play|test|sanitize|package|fuzz [seconds]|windows|windows-test|board|web|web-play|web-test" >&2
    exit 2
    ;;
esac
