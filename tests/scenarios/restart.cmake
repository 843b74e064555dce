# Runs the scenarios of restart/ one after the other as separate app runs sharing one data
# directory: what a run stores, the next finds.
set(dir "${WORK}/restart-data")
file(REMOVE_RECURSE "${dir}")
file(GLOB files RELATIVE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/restart/*.scn)
list(SORT files)
foreach(f ${files})
  execute_process(COMMAND ${VANTREL} run --quiet --data-dir "${dir}" ${f}
    WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${f} failed:\n${out}")
  endif()
endforeach()
file(REMOVE_RECURSE "${dir}")
