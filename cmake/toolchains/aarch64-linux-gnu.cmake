# Cross-build for 64-bit Arm Linux with Debian's cross compiler and the :arm64 (multiarch)
# -dev packages. The programs run on this machine under qemu's user-mode emulation, which
# CMake then uses for the tests, and the build uses for the tools it runs (the art generator).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# pkg-config must see the arm64 .pc files only, or it hands out the host's libraries.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

find_program(TESSARO_QEMU_AARCH64 qemu-aarch64 REQUIRED)
# The program loader and libraries come from the :arm64 packages (multiarch), as on a device;
# the cross toolchain's own older C library under /usr/aarch64-linux-gnu is for linking only.
set(CMAKE_CROSSCOMPILING_EMULATOR "${TESSARO_QEMU_AARCH64}")
