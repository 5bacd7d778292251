# Cross-compiles for 32-bit ARM Linux with hardware floating point, as Raspberry Pi OS
# 32-bit and Debian's armhf run, with Debian's g++-arm-linux-gnueabihf. Its programs run
# here under qemu-user (Debian's qemu-user-static), a dynamic one with Debian's cross C
# library in place of the machine's.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armhf)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm-static -L /usr/arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
