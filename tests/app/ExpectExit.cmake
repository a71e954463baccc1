# Runs GAME with ARGS and checks its exit code is EXPECT_CODE and that it printed an error.
execute_process(COMMAND ${GAME} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL EXPECT_CODE)
  message(FATAL_ERROR "expected exit code ${EXPECT_CODE}, got ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT err MATCHES "--help")
  message(FATAL_ERROR "expected a message pointing at --help on stderr, got: ${err}")
endif()
