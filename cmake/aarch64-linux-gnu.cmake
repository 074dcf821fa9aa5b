# Cross build for 64-bit ARM (the phones' processor) with Debian's cross compiler and the arm64
# libraries installed beside the host's (multiarch). scripts/test-arm64 uses it:
#   cmake -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
# Multiarch keeps the arm64 libraries and their CMake packages in /usr/lib/aarch64-linux-gnu,
# which this makes every search look in instead of the host's folder.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# pkg-config's cross wrapper reads the arm64 .pc files.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")

# GCC fuses a*b+c into one instruction on arm64, where x86-64's baseline has none: the results'
# low bits differ and so does every drive. Unfused, arm64 computes what x86-64 does.
set(CMAKE_C_FLAGS_INIT -ffp-contract=off)
set(CMAKE_CXX_FLAGS_INIT -ffp-contract=off)

# No CMAKE_CROSSCOMPILING_EMULATOR: the tests start the game's binary themselves and run host
# tools (python3) as test commands, so arm64 programs run through the kernel's handler for
# qemu instead (binfmt_misc; scripts/arm64-binfmt registers it), as on an arm64 machine.
