# Copies the content folder SRC (catalog and levels) to DST, breaks it, runs
# GAME with ARGS on the copy and checks how the game answers.
#   FILE, FROM, TO   replace the text FROM (which must occur) by TO in DST/FILE
#   LINK             make DST/LINK a symbolic link to itself
#   EXPECT_CODE      the exit code
#   EXPECT_ONCE      a pattern stderr (or stdout for a clean run) must match exactly once
#   FORBID_OUT       a pattern stdout must not match
file(REMOVE_RECURSE ${DST})
file(COPY ${SRC}/Data ${SRC}/levels DESTINATION ${DST})
if(DEFINED FILE)
  file(READ ${DST}/${FILE} text)
  string(FIND "${text}" "${FROM}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${FILE} holds no \"${FROM}\" to replace")
  endif()
  string(REPLACE "${FROM}" "${TO}" text "${text}")
  file(WRITE ${DST}/${FILE} "${text}")
endif()
if(DEFINED LINK)
  get_filename_component(name ${LINK} NAME)
  file(CREATE_LINK ${name} ${DST}/${LINK} SYMBOLIC)
endif()

execute_process(COMMAND ${GAME} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(seen "stdout: ${out}\nstderr: ${err}")
if(NOT code EQUAL EXPECT_CODE)
  message(FATAL_ERROR "expected exit code ${EXPECT_CODE}, got ${code}\n${seen}")
endif()
if(EXPECT_CODE EQUAL 0)
  set(searched "${out}")
else()
  set(searched "${err}")
endif()
string(REGEX MATCHALL "${EXPECT_ONCE}" matches "${searched}")
list(LENGTH matches count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one line matching ${EXPECT_ONCE}, found ${count}\n${seen}")
endif()
if(DEFINED FORBID_OUT AND out MATCHES "${FORBID_OUT}")
  message(FATAL_ERROR "stdout must not match ${FORBID_OUT}\n${seen}")
endif()
