# The game binary with --remote-config, headless, on the data folder DIR:
#  1. a file with a good and a bad value: the good one is cached, the bad one named on stderr;
#  2. an address nobody answers: the fetch fails on stderr, and the cache answers (left as it was);
#  3. --remote-config ftp://...: refused before anything opens.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
file(WRITE ${DIR}/rc.json "{\"full_capping_time\": 45, \"full_gameplay_capping_time\": 0, \"colour\": 1}")
# 7 s of frames: the fetch starts after 6 s.
set(common --headless --frames 430 --seed 1 --data-dir ${DIR}/data)
execute_process(COMMAND ${GAME} ${common} --remote-config ${DIR}/rc.json
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit ${code}: ${err}")
endif()
foreach(expected "full_gameplay_capping_time: 0 is outside 10 to 3600; the active value stays"
                 "unknown keys ignored: colour")
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "stderr lacks \"${expected}\": ${err}")
  endif()
endforeach()
file(READ ${DIR}/data/remote-config.json cache)
string(JSON capping GET "${cache}" full_capping_time)
string(JSON gameplay GET "${cache}" full_gameplay_capping_time)
if(NOT capping EQUAL 45 OR NOT gameplay EQUAL 90)
  message(FATAL_ERROR "the cache should hold 45 and the default 90: ${cache}")
endif()
if(EXISTS ${DIR}/data/remote-config.json.tmp)
  message(FATAL_ERROR "a temporary cache file was left behind")
endif()

# Port 9 (discard) on the loopback: nothing listens there.
execute_process(COMMAND ${GAME} ${common} --remote-config http://127.0.0.1:9/rc.json
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT err MATCHES "Remote config: fetch failed: http://127.0.0.1:9/rc.json: ")
  message(FATAL_ERROR "exit ${code}; expected a failed fetch on stderr: ${err}")
endif()
file(READ ${DIR}/data/remote-config.json after)
if(NOT after STREQUAL cache)
  message(FATAL_ERROR "a failed fetch changed the cache: ${after}")
endif()

execute_process(COMMAND ${GAME} --headless --frames 1 --remote-config ftp://127.0.0.1/rc.json
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 2 OR NOT err MATCHES "--remote-config must be a file or an http or https address")
  message(FATAL_ERROR "exit ${code}; expected the option refused: ${err}")
endif()
