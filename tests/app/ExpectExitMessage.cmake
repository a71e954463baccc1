# Runs GAME with ARGS; expects exit code EXPECT_CODE and stderr matching EXPECT_ERR.
execute_process(COMMAND ${GAME} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL EXPECT_CODE)
  message(FATAL_ERROR "expected exit code ${EXPECT_CODE}, got ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT err MATCHES "${EXPECT_ERR}")
  message(FATAL_ERROR "expected stderr to match ${EXPECT_ERR}, got: ${err}")
endif()
