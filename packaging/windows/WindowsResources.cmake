# windows_resources(<program>): the icon, the manifest and the version resource of a Windows
# program, compiled by windres into the .exe. The icon is rendered at build time from the
# program's SVG icon, at every size Windows asks for.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(IMAGEMAGICK_CONVERT convert REQUIRED)
set(WINDOWS_RESOURCES_DIR ${CMAKE_CURRENT_LIST_DIR})
set(WINDOWS_ICON_SIZES 16 20 24 32 40 48 64 128 256)
# What the version resource and the manifest call each program.
set(Tesmira_Pro_DESCRIPTION "Kvadratická rovnice")
set(Dormel_DESCRIPTION "Hrací kostka")

function(windows_resources program)
  set(PROGRAM ${program})
  set(DESCRIPTION ${${program}_DESCRIPTION})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${program}_resources)
  set(svg ${PROJECT_SOURCE_DIR}/packaging/cz.tesmira.${program}.svg)
  set(ICON ${dir}/${program}.ico)
  set(MANIFEST ${dir}/${program}.manifest)
  set(pngs)
  set(render)
  foreach(size IN LISTS WINDOWS_ICON_SIZES)
    list(APPEND pngs ${dir}/${size}.png)
    list(APPEND render COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${dir}/${size}.png ${svg})
  endforeach()
  add_custom_command(OUTPUT ${ICON}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    ${render}
    COMMAND ${IMAGEMAGICK_CONVERT} ${pngs} ${ICON}
    DEPENDS ${svg}
    COMMENT "Rendering the icon of ${program}")
  configure_file(${WINDOWS_RESOURCES_DIR}/program.manifest.in ${MANIFEST} @ONLY)
  configure_file(${WINDOWS_RESOURCES_DIR}/program.rc.in ${dir}/${program}.rc @ONLY)
  # windres does not see that the .rc needs the icon.
  set_source_files_properties(${dir}/${program}.rc PROPERTIES OBJECT_DEPENDS "${ICON};${MANIFEST}")
  target_sources(${program} PRIVATE ${dir}/${program}.rc)
endfunction()
