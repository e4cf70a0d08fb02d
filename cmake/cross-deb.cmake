# The .deb of a cross build (included by packaging/ when cross-compiling): the target's
# architecture, and the package of each library the programs link, which dpkg-shlibdeps looks up
# in the sysroot's dpkg database. DEB_HOST_ARCH and DPKG_ADMINDIR come from the toolchain file.
if(NOT DEB_HOST_ARCH OR NOT DPKG_ADMINDIR)
  message(FATAL_ERROR "a .deb of a cross build needs DEB_HOST_ARCH and DPKG_ADMINDIR from the toolchain file")
endif()
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${DEB_HOST_ARCH})
# The libraries are found in the sysroot, under the names its database lists.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
  ${CMAKE_SYSROOT}/lib/${CMAKE_LIBRARY_ARCHITECTURE} ${CMAKE_SYSROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
# cpack reads this file before it packs (packaging/cpack_config.cmake); dpkg-shlibdeps inherits
# its environment.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/CPackCrossEnvironment.cmake CONTENT
  "set(ENV{DEB_HOST_ARCH} ${DEB_HOST_ARCH})\nset(ENV{DPKG_ADMINDIR} ${DPKG_ADMINDIR})\n")
set(CPACK_TESMIRA_CROSS_ENVIRONMENT ${CMAKE_BINARY_DIR}/CPackCrossEnvironment.cmake)
