# Builds GOOD, which must build, then BAD, which must fail on the include of EXPECT (a header
# its target cannot reach). Run: cmake -DBUILD=<dir> -DGOOD=<t> -DBAD=<t> -DEXPECT=<h> -P this.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${GOOD}
                RESULT_VARIABLE good_rc OUTPUT_VARIABLE good_out ERROR_VARIABLE good_out)
if(NOT good_rc EQUAL 0)
  message(FATAL_ERROR "${GOOD} does not build, so the probe shows nothing:\n${good_out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${BAD}
                RESULT_VARIABLE bad_rc OUTPUT_VARIABLE bad_out ERROR_VARIABLE bad_out)
if(bad_rc EQUAL 0)
  message(FATAL_ERROR "${BAD} built: an engine test reached ${EXPECT}")
endif()
string(FIND "${bad_out}" "${EXPECT}: No such file" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${BAD} failed, but not on the include of ${EXPECT}:\n${bad_out}")
endif()
message("${BAD} fails as it should: ${EXPECT} is out of an engine test's reach")
