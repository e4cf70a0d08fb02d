# The Qt backend's benchmarks, included by bench/CMakeLists.txt.
# Plain Qt Widgets programs that build the same windows in code: the yardstick for start-up time
# and peak memory, linked as the programs are.
foreach(program IN ITEMS plain_solver plain_die)
  qt_add_executable(${program} ${program}.cpp)
  target_link_libraries(${program} PRIVATE Qt6::Widgets)
  target_link_options(${program} PRIVATE $<TARGET_PROPERTY:framework,PROGRAM_LINK_OPTIONS>)
endforeach()

# The solver's real window under a pasted megabyte.
add_executable(window_bench window_bench.cpp)
target_link_libraries(window_bench PRIVATE solver_form framework_qt_access Qt6::Test benchmark::benchmark)
