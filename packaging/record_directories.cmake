# Included by the install (cmake --install) before it copies anything, with install_destinations
# (its destination folders, relative to the prefix) and record (a file in the build folder) set.
# The record's first line is the folder installed into, then come the folders that an install
# made: each destination, and each folder above it, that does not exist yet, added to those of
# earlier installs. The uninstall target removes these folders and no other. CPack's own installs
# into its staging folder are not recorded.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
if(NOT root MATCHES "/_CPack_Packages/")
  set(made)
  if(EXISTS "${record}")
    file(STRINGS "${record}" made)
    list(POP_FRONT made)
  endif()
  foreach(destination IN LISTS install_destinations)
    set(dir "${root}/${destination}")
    while(NOT IS_DIRECTORY "${dir}")
      list(APPEND made "${dir}")
      get_filename_component(dir "${dir}" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES made)
  list(PREPEND made "${root}")
  list(JOIN made "\n" text)
  file(WRITE "${record}" "${text}\n")
endif()
