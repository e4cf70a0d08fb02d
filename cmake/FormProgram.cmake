# add_form_program(<program> FORM <library> UI <form.ui> MAIN <start.cpp> SOURCES <form sources>
#                  LINK <libraries>)
# A program of one form: the form's library (its handler, and the header that form_generator.py
# writes from the .ui: the form's table and its fields; the GUI tests link the library too) and
# the program start, an executable of the backend's kind (add_backend_program, which the backend's
# CMakeLists.txt defines).
include(${CMAKE_CURRENT_LIST_DIR}/Python.cmake)
set(FORM_GENERATOR ${CMAKE_CURRENT_LIST_DIR}/form_generator.py)
get_filename_component(CONTROL_CLASSES ${CMAKE_CURRENT_LIST_DIR}/../framework/ControlClasses.def ABSOLUTE)
function(add_form_program program)
  cmake_parse_arguments(ARG "" "FORM;UI;MAIN" "SOURCES;LINK" ${ARGN})
  get_filename_component(ui ${ARG_UI} ABSOLUTE)
  get_filename_component(unit ${ARG_UI} NAME_WE)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${ARG_FORM}_generated)
  set(header ${generated}/ui_${unit}.h)
  add_custom_command(OUTPUT ${header}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
    COMMAND ${PYTHON3} ${FORM_GENERATOR} ${CONTROL_CLASSES} ${ui} ${header}
    DEPENDS ${ui} ${FORM_GENERATOR} ${CONTROL_CLASSES}
    COMMENT "Generating the form table of ${ARG_UI}")
  add_library(${ARG_FORM} STATIC ${ARG_SOURCES} ${ARG_UI} ${header})
  target_include_directories(${ARG_FORM} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${generated})
  target_link_libraries(${ARG_FORM} PUBLIC ${ARG_LINK} framework)
  add_backend_program(${program} ${ARG_MAIN})
  target_link_libraries(${program} PRIVATE ${ARG_FORM})
endfunction()
