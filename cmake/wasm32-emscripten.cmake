# Build for WebAssembly with Debian's emscripten (3.1.6): the numeric core, the throw module and
# their tests, run under node; with the web backend, both programs as pages.
#
# Three things that emscripten as Debian ships it needs on this system:
# - its linker runs acorn under node, which the node on PATH may not look for in Debian's module
#   folder: the compilers are wrappers that set NODE_PATH;
# - its loader under node takes fetch() for a file path: the tests run with node's fetch off;
# - its libc++ has no std::bit_cast: a compatibility header, forced into every source of this
#   target only, gives it from the compiler's builtin.
set(EMSCRIPTEN_WRAPPERS ${CMAKE_CURRENT_LIST_DIR}/emscripten)
set(CMAKE_C_COMPILER ${EMSCRIPTEN_WRAPPERS}/emcc)
set(CMAKE_CXX_COMPILER ${EMSCRIPTEN_WRAPPERS}/em++)
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Exceptions are off by default; the framework reports a handler's fault from one catch.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions -include ${EMSCRIPTEN_WRAPPERS}/BitCastCompat.h")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions")
