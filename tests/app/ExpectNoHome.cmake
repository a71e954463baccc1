# Runs GAME as a user id with no password database entry, HOME and XDG_DATA_HOME unset; expects exit code 1
# and the reason. Prints "SKIPPED:" when this process cannot switch user.
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
find_program(SETPRIV setpriv)
if(NOT uid STREQUAL "0" OR NOT SETPRIV)
  message("SKIPPED: switching to a user without a password entry needs root and setpriv")
  return()
endif()
# An id far above any a system hands out.
set(nobody_uid 3999999999)
execute_process(COMMAND getent passwd ${nobody_uid} RESULT_VARIABLE found OUTPUT_QUIET ERROR_QUIET)
if(found EQUAL 0)
  message("SKIPPED: user id ${nobody_uid} has a password entry here")
  return()
endif()
execute_process(COMMAND ${SETPRIV} --reuid=${nobody_uid} --regid=${nobody_uid} --clear-groups
                        ${CMAKE_COMMAND} -E env --unset=HOME --unset=XDG_DATA_HOME ${GAME} --headless --frames 1
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 1)
  message(FATAL_ERROR "expected exit code 1, got ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT err MATCHES "^tarnwick: no folder for the stored progress: .*--data-dir DIR")
  message(FATAL_ERROR "expected the missing home to be named, got: ${err}")
endif()
