# The arm64 cross build of aarch64-linux-gnu.cmake with clang, the compiler of Android's NDK,
# in place of GCC (still on GCC's arm64 library: Debian's arm64 libc++ does not install beside
# the host's). BAYLINE_ARM64_CLANG=1 scripts/test-arm64 uses it.
include(${CMAKE_CURRENT_LIST_DIR}/aarch64-linux-gnu.cmake)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-gnu)
