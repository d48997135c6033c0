# The printer drivers: each data/drivers/NAME.drvsrc compiled by drvc into NAME.DRV in the
# program's home. Included by data.cmake, which builds NY92_DATA_FILES.
file(GLOB NY92_DRIVER_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/drivers/*.drvsrc)
foreach(src ${NY92_DRIVER_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  set(out ${CMAKE_BINARY_DIR}/${name}.DRV)
  add_custom_command(OUTPUT ${out}
    COMMAND $<TARGET_FILE:drvc> -o ${out} ${src}
    DEPENDS drvc ${src}
    COMMENT "Compiling printer driver ${name}.DRV"
    VERBATIM)
  list(APPEND NY92_DATA_FILES ${out})
endforeach()
