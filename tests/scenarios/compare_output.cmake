# Runs every scenario of one folder in a single `vantrel run` (files in name order, then a
# file that does not exist) and compares what the runner prints on stdout with the expected
# text. Such a run shows failures and errors, so it must also exit non-zero.
file(GLOB files RELATIVE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/${DIR}/*.scn)
list(SORT files)
execute_process(COMMAND ${VANTREL} run --quiet ${files} ${DIR}/missing.scn
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "output of ${DIR} differs.\n--- expected\n${expected}--- got\n${out}")
endif()
if(rc EQUAL 0)
  message(FATAL_ERROR "${DIR} should exit non-zero, exited 0")
endif()
