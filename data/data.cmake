# The program's data files, built into its home (the build directory) beside the executable:
# the screen files compiled from data/screens/ by scrc, and the catalogue list copied as it is.
set(NY92_SCREENS ${PROJECT_SOURCE_DIR}/data/screens)
set(NY92_DATA_FILES)

foreach(n 1 2 3)
  set(src ${NY92_SCREENS}/NYSCRN${n}.scr)
  set(out ${CMAKE_BINARY_DIR}/NYSCRN${n}.S92)
  add_custom_command(OUTPUT ${out}
    COMMAND $<TARGET_FILE:scrc> -o ${out} ${src}
    DEPENDS scrc ${src}
    COMMENT "Compiling screen file NYSCRN${n}.S92"
    VERBATIM)
  list(APPEND NY92_DATA_FILES ${out})
endforeach()

file(GLOB NY92_FORM_SCREENS CONFIGURE_DEPENDS ${NY92_SCREENS}/forms/*.scr)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/NY92.S92
  COMMAND $<TARGET_FILE:scrc> --forms -o ${CMAKE_BINARY_DIR}/NY92.S92 ${NY92_FORM_SCREENS}
  DEPENDS scrc ${NY92_FORM_SCREENS}
  COMMENT "Compiling form screen file NY92.S92"
  VERBATIM)
list(APPEND NY92_DATA_FILES ${CMAKE_BINARY_DIR}/NY92.S92)

add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/NYFORMS.S92
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/NYFORMS.S92 ${CMAKE_BINARY_DIR}/NYFORMS.S92
  DEPENDS ${PROJECT_SOURCE_DIR}/data/NYFORMS.S92
  COMMENT "Copying the catalogue list NYFORMS.S92"
  VERBATIM)
list(APPEND NY92_DATA_FILES ${CMAKE_BINARY_DIR}/NYFORMS.S92)

# ---- printer drivers (data/drivers/*.drvsrc compiled by drvc) --------------------------------
include(${CMAKE_CURRENT_LIST_DIR}/drivers.cmake)

# ---- print layouts (data/layouts/*.lay compiled by layoutc) ----------------------------------
include(${CMAKE_CURRENT_LIST_DIR}/layouts.cmake)

add_custom_target(ny92_data ALL DEPENDS ${NY92_DATA_FILES})

# The program, the tests and the benchmarks read these files; the test and benchmark targets
# are defined after this file is included, so the dependencies are added at the end.
function(ny92_data_dependencies)
  foreach(target ny92 ny92_tests ny92_bench)
    if(TARGET ${target})
      add_dependencies(${target} ny92_data)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER CALL ny92_data_dependencies)
