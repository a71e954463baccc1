# Runs GAME with ARGS (a --show-screen screenshot into PNG); expects exit 0 and the layout file beside PNG
# to list a text equal to TEXT.
execute_process(COMMAND ${GAME} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "expected exit code 0, got ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
file(READ "${PNG}.layout.json" layout)
string(FIND "${layout}" "\"text\": \"${TEXT}\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the layout of ${PNG} lists no text \"${TEXT}\"")
endif()
