# Copies the content of SRC (catalog and levels) to DST and breaks one weapon field.
file(REMOVE_RECURSE ${DST})
file(COPY ${SRC}/Data ${SRC}/levels DESTINATION ${DST})
file(READ ${DST}/Data/Weapons.json text)
string(REPLACE "\"Damage\": 3," "\"Damage\": \"lots\"," text "${text}")
file(WRITE ${DST}/Data/Weapons.json "${text}")
