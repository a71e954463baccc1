# Copies the content of SRC (catalog, levels and texts) to DST and breaks one field:
# FROM replaced by TO in FILE (by default Weapons.json, a damage made a word).
if(NOT DEFINED FROM)
  set(FROM "\"Damage\": 3,")
  set(TO "\"Damage\": \"lots\",")
endif()
file(REMOVE_RECURSE ${DST})
file(COPY ${SRC}/Data ${SRC}/levels ${SRC}/Texts DESTINATION ${DST})
if(NOT DEFINED FILE)
  set(FILE Weapons.json)
endif()
file(READ ${DST}/Data/${FILE} text)
string(REPLACE "${FROM}" "${TO}" text "${text}")
file(WRITE ${DST}/Data/${FILE} "${text}")
