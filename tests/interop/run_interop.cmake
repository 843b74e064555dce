# Runs the save-file exchange between our codec (TOOL) and the reference writer (MONO EXE)
# in WORK. Every step's output is compared; the first difference fails the test.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(step out)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${err}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(same what a b)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "${what} differ:\n--- expected\n${a}\n--- got\n${b}")
  endif()
endfunction()

function(same_bytes what a b)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/${a}" "${WORK}/${b}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what}: ${a} and ${b} are not the same bytes")
  endif()
endfunction()

# The kinds of game: new, changed values, empty (null) slots, and slots sharing one object.
set(kinds new changed nulls shared)

# (a) The reference reads what we wrote and sees exactly our values (and our sharing).
foreach(kind ${kinds})
  step(ours "${TOOL}" write-${kind} ours-${kind}.dat)
  step(theirs "${MONO}" "${EXE}" dump ours-${kind}.dat)
  same("our ${kind} game as the reference reads it" "${ours}" "${theirs}")
endforeach()

# (b) We read what the reference wrote, for every kind.
foreach(kind ${kinds})
  step(theirs "${MONO}" "${EXE}" write-${kind} ref-${kind}.dat)
  step(ours "${TOOL}" dump ref-${kind}.dat)
  same("the reference's ${kind} game as we read it" "${theirs}" "${ours}")
  # Written back, the same graph gives the reference's bytes: same layout, nothing lost.
  step(ignored "${TOOL}" rewrite ref-${kind}.dat back-${kind}.dat)
  same_bytes("the reference's ${kind} game written back by us" ref-${kind}.dat back-${kind}.dat)
  # And the reference reads the file we wrote back as the game it wrote.
  step(again "${MONO}" "${EXE}" dump back-${kind}.dat)
  same("the reference's ${kind} game, written back by us, as the reference reads it" "${theirs}" "${again}")
endforeach()
foreach(kind new nulls shared)
  same_bytes("a ${kind} game written by both" ours-${kind}.dat ref-${kind}.dat)
endforeach()
message(STATUS "save files go both ways with the reference writer")
