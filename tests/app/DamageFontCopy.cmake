# Copies the three default fonts (SRC_LATIN, SRC_CJK, SRC_ICONS) into DST, then
# damages the Latin copy: DAMAGE "truncated" keeps its first 1000 bytes,
# "garbled" replaces it with text.
file(REMOVE_RECURSE ${DST})
file(MAKE_DIRECTORY ${DST})
file(COPY ${SRC_CJK} ${SRC_ICONS} DESTINATION ${DST})
get_filename_component(latin ${SRC_LATIN} NAME)
if(DAMAGE STREQUAL "truncated")
  execute_process(COMMAND head -c 1000 ${SRC_LATIN} OUTPUT_FILE ${DST}/${latin} RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "could not cut ${SRC_LATIN}")
  endif()
elseif(DAMAGE STREQUAL "garbled")
  file(WRITE ${DST}/${latin} "this was a font until a transfer mangled it\n")
else()
  message(FATAL_ERROR "unknown DAMAGE ${DAMAGE}")
endif()
