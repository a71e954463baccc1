# Runs GAME with ARGS; expects exit code 2 and stderr matching EXPECT_ERR.
execute_process(COMMAND ${GAME} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 2)
  message(FATAL_ERROR "expected exit code 2, got ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT err MATCHES "${EXPECT_ERR}")
  message(FATAL_ERROR "expected stderr to match ${EXPECT_ERR}, got: ${err}")
endif()
