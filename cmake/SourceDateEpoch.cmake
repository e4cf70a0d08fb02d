# The time every package stamps on its files: SOURCE_DATE_EPOCH when the environment gives it,
# else the time of the source tree's commit, and in a source tree outside git the date of
# packaging/changelog's newest entry, so that every build of one commit makes the same packages.
# Sets the environment variable for the rest of the calling script (cpack's configuration, the
# .zip's script) and the tools it runs.
function(default_source_date_epoch source_dir)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    return()
  endif()
  execute_process(COMMAND git -C "${source_dir}" rev-parse --show-toplevel
    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE not_git)
  if(NOT not_git AND top STREQUAL source_dir)
    execute_process(COMMAND git -C "${source_dir}" log -1 --format=%ct
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  else()
    execute_process(COMMAND dpkg-parsechangelog -l "${source_dir}/packaging/changelog" -S Timestamp
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endfunction()
