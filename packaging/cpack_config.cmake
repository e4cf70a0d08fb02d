# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE). The package's file times are
# SOURCE_DATE_EPOCH: when the environment gives none, the time of the source tree's commit, and
# in a source tree outside git the date of packaging/changelog's newest entry, so that every
# build of one commit makes the same .deb.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_TESMIRA_SOURCE_DIR}" rev-parse --show-toplevel
    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE not_git)
  if(NOT not_git AND top STREQUAL CPACK_TESMIRA_SOURCE_DIR)
    execute_process(COMMAND git -C "${CPACK_TESMIRA_SOURCE_DIR}" log -1 --format=%ct
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  else()
    execute_process(COMMAND dpkg-parsechangelog -l "${CPACK_TESMIRA_SOURCE_DIR}/packaging/changelog" -S Timestamp
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
# A cross build's target architecture and dpkg database, for dpkg-shlibdeps (cross-deb.cmake).
if(CPACK_TESMIRA_CROSS_ENVIRONMENT)
  include("${CPACK_TESMIRA_CROSS_ENVIRONMENT}")
endif()
