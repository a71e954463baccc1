# Copies the content of SRC (catalog and levels) to DST and breaks one weapon
# field: FROM replaced by TO in Weapons.json (by default a damage made a word).
if(NOT DEFINED FROM)
  set(FROM "\"Damage\": 3,")
  set(TO "\"Damage\": \"lots\",")
endif()
file(REMOVE_RECURSE ${DST})
file(COPY ${SRC}/Data ${SRC}/levels DESTINATION ${DST})
file(READ ${DST}/Data/Weapons.json text)
string(REPLACE "${FROM}" "${TO}" text "${text}")
file(WRITE ${DST}/Data/Weapons.json "${text}")
