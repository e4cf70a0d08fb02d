# test_code_unoptimised(<target>... [SOURCES <file>...])
#
# The tests' own code (input, calls into the code under test, comparisons, tables) builds in
# about half the time with -Og and line tables only (-g1), and runs about as fast: the core, the
# framework and the forms under test, in their own libraries, keep the build's optimisation and
# debugging information. A failure or a sanitizer's report still names the file and line; a
# Debug build (-DCMAKE_BUILD_TYPE=Debug) builds the tests with full debugging information for a
# debugger. Only in the presets' RelWithDebInfo, and not with Emscripten's compiler, which takes
# no -Og. Not for code that computes its references itself (against the x87).
function(test_code_unoptimised)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" SOURCES)
  if(EMSCRIPTEN)
    return()
  endif()
  set(options "$<$<CONFIG:RelWithDebInfo>:-Og;-g1>")
  foreach(target IN LISTS arg_UNPARSED_ARGUMENTS)
    target_compile_options(${target} PRIVATE ${options})
  endforeach()
  if(arg_SOURCES)
    set_source_files_properties(${arg_SOURCES} PROPERTIES COMPILE_OPTIONS "${options}")
  endif()
endfunction()
