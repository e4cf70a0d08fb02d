# add_form_program(<program> FORM <library> UI <form.ui> MAIN <start.cpp> SOURCES <form sources>
#                  LINK <libraries>)
# A program of one form: the form's library (its handler, and the header that form_generator.py
# writes from the .ui: the form's table and its fields; the GUI tests link the library too) and
# the program start. On Windows the program is a window program (no console) with its icon,
# manifest and version in its resources.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(FORM_GENERATOR ${CMAKE_CURRENT_LIST_DIR}/form_generator.py)
set(CONTROL_CLASSES ${PROJECT_SOURCE_DIR}/framework/ControlClasses.def)
# Full RELRO for the programs: the dynamic linker resolves every symbol at start and then makes
# the GOT read-only. Debian's compilers build position-independent executables already.
set(PROGRAM_HARDENING -Wl,-z,relro,-z,now)
if(FRAMEWORK_BACKEND STREQUAL "win32")
  enable_language(RC)
  include(${PROJECT_SOURCE_DIR}/packaging/windows/WindowsResources.cmake)
  # A PE file has no GOT; its hardening is address space layout randomisation (high entropy)
  # and no execution of data pages.
  set(PROGRAM_HARDENING -Wl,--dynamicbase,--nxcompat,--high-entropy-va)
elseif(FRAMEWORK_BACKEND STREQUAL "web")
  # WebAssembly has neither: its code is not in memory it can write.
  set(PROGRAM_HARDENING)
endif()

function(add_form_program program)
  cmake_parse_arguments(ARG "" "FORM;UI;MAIN" "SOURCES;LINK" ${ARGN})
  get_filename_component(ui ${ARG_UI} ABSOLUTE)
  get_filename_component(unit ${ARG_UI} NAME_WE)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${ARG_FORM}_generated)
  set(header ${generated}/ui_${unit}.h)
  add_custom_command(OUTPUT ${header}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
    COMMAND Python3::Interpreter ${FORM_GENERATOR} ${CONTROL_CLASSES} ${ui} ${header}
    DEPENDS ${ui} ${FORM_GENERATOR} ${CONTROL_CLASSES}
    COMMENT "Generating the form table of ${ARG_UI}")
  add_library(${ARG_FORM} STATIC ${ARG_SOURCES} ${ARG_UI} ${header})
  target_include_directories(${ARG_FORM} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${generated})
  target_link_libraries(${ARG_FORM} PUBLIC ${ARG_LINK} framework)
  if(FRAMEWORK_BACKEND STREQUAL "win32")
    add_executable(${program} WIN32 ${ARG_MAIN})
    windows_resources(${program})
  else()
    add_executable(${program} ${ARG_MAIN})
  endif()
  if(FRAMEWORK_BACKEND STREQUAL "web")
    # Run() leaves the program's start without returning, its application object alive for the
    # page; built without exceptions, the start's frame has no cleanup that the unwinding would run.
    set_source_files_properties(${ARG_MAIN} PROPERTIES COMPILE_OPTIONS -fno-exceptions)
  endif()
  target_link_libraries(${program} PRIVATE ${ARG_FORM})
  target_link_options(${program} PRIVATE ${PROGRAM_HARDENING})
endfunction()
