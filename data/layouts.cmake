# Print layouts: every data/layouts/*.lay is compiled by layoutc (docs/LAYOUT_SOURCES.md) into
# NAME.P92 in the program's home; GXNAME.lay gives the Graphic layout GXNAME.P92.
file(GLOB NY92_LAYOUTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/layouts/*.lay)
foreach(src ${NY92_LAYOUTS})
  get_filename_component(stem ${src} NAME_WE)
  set(out ${CMAKE_BINARY_DIR}/${stem}.P92)
  add_custom_command(OUTPUT ${out}
    COMMAND $<TARGET_FILE:layoutc> -o ${out} ${src}
    DEPENDS layoutc ${src}
    COMMENT "Compiling print layout ${stem}.P92"
    VERBATIM)
  list(APPEND NY92_DATA_FILES ${out})
endforeach()
