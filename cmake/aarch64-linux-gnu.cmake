# Cross build for 64-bit ARM Linux; the tests run under qemu-user.
#
# ARM64_SYSROOT (a cache variable, or the environment variable of that name) is the folder made by
# scripts/arm64-sysroot: Debian's arm64 Qt and C library under root/, a dpkg database of them
# under dpkg/. Without it only the C++ standard library of g++-aarch64-linux-gnu is there, which
# is enough for the numeric core and the throw module.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

if(NOT DEFINED ARM64_SYSROOT)
  set(ARM64_SYSROOT "$ENV{ARM64_SYSROOT}")
endif()
set(ARM64_SYSROOT "${ARM64_SYSROOT}" CACHE PATH "Folder made by scripts/arm64-sysroot (empty: no Qt)")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ARM64_SYSROOT WITH_GUI)
if(NOT ARM64_SYSROOT AND (NOT DEFINED WITH_GUI OR WITH_GUI))
  message(FATAL_ERROR "The programs need Qt for arm64: ARM64_SYSROOT=$(scripts/arm64-sysroot) cmake ...")
endif()

if(ARM64_SYSROOT)
  if(NOT EXISTS ${ARM64_SYSROOT}/complete)
    message(FATAL_ERROR "ARM64_SYSROOT=${ARM64_SYSROOT} is not a finished sysroot of scripts/arm64-sysroot")
  endif()
  set(CMAKE_SYSROOT ${ARM64_SYSROOT}/root)
  set(CMAKE_FIND_ROOT_PATH ${CMAKE_SYSROOT})
  # moc and the other build tools are this machine's (qt6-base-dev-tools).
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
  set(ENV{PKG_CONFIG_LIBDIR} ${CMAKE_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} ${CMAKE_SYSROOT})
  # For the .deb: dpkg-shlibdeps finds the libraries' packages in the sysroot's database.
  set(DEB_HOST_ARCH arm64)
  set(DPKG_ADMINDIR ${ARM64_SYSROOT}/dpkg)
  # qemu-user 7.2 redirects open and stat into -L, but not access, so Qt would not see its
  # plugins there. env execs qemu, which runs the program in its own process: the test
  # finds the program by the process id it started.
  set(CMAKE_CROSSCOMPILING_EMULATOR
    env QT_PLUGIN_PATH=${CMAKE_SYSROOT}/usr/lib/aarch64-linux-gnu/qt6/plugins qemu-aarch64 -L ${CMAKE_SYSROOT})
else()
  set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${CMAKE_FIND_ROOT_PATH})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
