# Cross-compiling for 32-bit Windows with Debian's mingw-w64 (the POSIX thread model).
set(QUORVAX_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
# Every x86 processor Windows still runs on has SSE2; the blitter's four-pixel vectors
# use it.
set(CMAKE_CXX_FLAGS_INIT "-msse2")
