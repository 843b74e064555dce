# Runs one scenario and compares what the runner prints on stdout with the expected text.
execute_process(COMMAND ${VANTREL} run ${SCENARIO}
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(READ ${EXPECTED} expected)
get_filename_component(name ${SCENARIO} NAME)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "output of ${name} differs.\n--- expected\n${expected}--- got\n${out}")
endif()
if(rc EQUAL 0)
  message(FATAL_ERROR "${name} should exit non-zero, exited 0")
endif()
