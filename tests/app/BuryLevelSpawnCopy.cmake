# Copies the content folder SRC to DST and buries the first hider spawn of the
# house inside a new solid obstacle: the file still reads well, its geometry is unsound.
file(REMOVE_RECURSE ${DST})
file(COPY ${SRC}/ DESTINATION ${DST})
file(READ ${DST}/levels/01_house.json text)
string(JSON x GET "${text}" hiderSpawns 0 position 0)
string(JSON z GET "${text}" hiderSpawns 0 position 2)
string(JSON n LENGTH "${text}" obstacles)
string(JSON text SET "${text}" obstacles ${n} "{\"position\": [${x}, 1, ${z}], \"size\": [1, 2, 1]}")
file(WRITE ${DST}/levels/01_house.json "${text}")
