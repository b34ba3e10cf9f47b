#!/usr/bin/env bash
# Sets up a Debian machine (run as root), configures and builds Quorvax, then:
#   play      runs the game from the build folder (builds only the game)
#   test      runs every test
#   sanitize  builds and runs every test under AddressSanitizer and UBSan
#   fuzz [S]  builds the fuzz harnesses with clang and fuzzes each for S seconds (60)
#   package   makes the Debian package build/package/quorvax_*.deb
#   windows   cross-builds the Windows game (64-bit with its tests, and 32-bit) into
#             build/windows and build/windows-i686, and the player's zip
#   windows-test  the windows build, then its tests under Wine (and Xvfb)
set -euo pipefail
cd "$(dirname "$0")/.."

# What the game and its asset tools need; the tests and tools for them come on top.
game_packages=(build-essential cmake pkg-config libsdl2-dev zlib1g-dev libasound2-dev libx11-dev libstb-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
               xvfb xauth xdotool libxtst6 x11-utils x11-apps xfonts-base imagemagick python3
               desktop-file-utils appstream time openbox x11-xkb-utils valgrind)
fuzz_packages=(clang libclang-rt-dev)
package_packages=(nlohmann-json3-dev dpkg-dev file)
# The Windows build: mingw-w64 for both widths, GoogleTest's sources to build for the
# target, and Wine (64-bit) to run it.
windows_packages=(g++-mingw-w64-x86-64 g++-mingw-w64-i686 libz-mingw-w64-dev googletest wine wine64)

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
    build build/package -DCMAKE_BUILD_TYPE=Release -DQUORVAX_TESTS=OFF -DQUORVAX_BENCH=OFF
    (cd build/package && cpack -G DEB)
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
    # The player's zip: the game with its pictures and sounds, in one folder.
    rm -rf build/windows/zip && mkdir -p build/windows/zip/quorvax
    cp -r build/windows/quorvax.exe build/windows/image build/windows/audio build/windows/zip/quorvax/
    (cd build/windows/zip && cmake -E tar cf ../quorvax-windows.zip --format=zip quorvax)
    echo "built build/windows/quorvax.exe, quorvax-headless.exe and quorvax-windows.zip"
    if [ "$1" = windows-test ]; then
      ctest --test-dir build/windows --output-on-failure -j "$jobs"
      # The 32-bit build has no test tree of its own; its imports are checked here.
      bash tests/win32/system_dlls_only.sh i686-w64-mingw32-objdump \
        build/windows-i686/quorvax.exe build/windows-i686/quorvax-headless.exe
    fi
    ;;
  *)
    echo "usage: bash tools/setup.sh play|test|sanitize|package|fuzz [seconds]|windows|windows-test" >&2
    exit 2
    ;;
esac
