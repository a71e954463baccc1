# A copy of the content with one level file changed by a blank line: it still reads, but it is other content.
file(REMOVE_RECURSE ${DST})
file(COPY ${SRC}/ DESTINATION ${DST})
file(APPEND ${DST}/levels/01_house.json "\n")
