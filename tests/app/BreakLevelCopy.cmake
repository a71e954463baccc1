# Copies the content folder SRC to DST and breaks one field of one level file.
file(REMOVE_RECURSE ${DST})
file(COPY ${SRC}/ DESTINATION ${DST})
file(READ ${DST}/levels/02_building.json text)
string(REPLACE "\"checkType\": \"Z\"" "\"checkType\": \"Q\"" text "${text}")
file(WRITE ${DST}/levels/02_building.json "${text}")
