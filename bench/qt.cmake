# The Qt backend's benchmarks, included by bench/CMakeLists.txt.
# Plain Qt Widgets programs that build the same windows in code from the forms' generated tables
# (only the tables and the code page's conversion, none of the framework): the yardstick for
# start-up time and peak memory, linked as the programs are.
function(add_plain_program plain form)
  qt_add_executable(${plain} ${plain}.cpp plain_form.h)
  target_include_directories(${plain} PRIVATE $<TARGET_PROPERTY:${form},INTERFACE_INCLUDE_DIRECTORIES>)
  add_dependencies(${plain} ${form})  # its generated table
  target_link_libraries(${plain} PRIVATE framework_rules Qt6::Widgets)
  target_link_options(${plain} PRIVATE $<TARGET_PROPERTY:framework,PROGRAM_LINK_OPTIONS>)
endfunction()
add_plain_program(plain_solver solver_form)
add_plain_program(plain_die die_form)

# The solver's real window under a pasted megabyte.
add_executable(window_bench window_bench.cpp)
target_link_libraries(window_bench PRIVATE solver_form framework_qt_access Qt6::Test benchmark::benchmark)
