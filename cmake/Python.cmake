# Debian's Python (/usr/bin/python3) runs the form generator, the generated headers and the tests'
# drivers: it has the packages scripts/setup installs (pyatspi, selenium, fontTools), which
# another python3 first on PATH may lack.
include_guard(GLOBAL)
find_program(PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
