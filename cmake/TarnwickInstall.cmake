# `cmake --install <build> --prefix DIR`: the game as a desktop application.
#   DIR/bin/tarnwick                                   the game; it finds DIR/share/tarnwick/content from its own folder
#   DIR/share/tarnwick/content/{Data,levels,Texts}     the catalog, the level files and the English texts
#   DIR/share/applications/<id>.desktop                the desktop menu's entry
#   DIR/share/icons/hicolor/NxN/apps/<id>.png          the icon, drawn from the model kit (256, 128, 64, 48)
#   DIR/share/metainfo/<id>.metainfo.xml               the software centre's metadata
#   DIR/share/man/man6/tarnwick.6.gz                   the manual page, made from --help
# Fonts are the system's (fonts-dejavu-core, fonts-droid-fallback, fonts-font-awesome), found at their
# Debian paths or under $TARNWICK_FONT_DIR; nothing of them is copied.
include(GNUInstallDirs)

# The package identifier: the store link's (engine::Application::kDefaultIdentifier), the desktop entry's
# and the icon's file names, and the metadata's id. A test holds them to one another.
set(TARNWICK_APP_ID com.tarnwick.hideandseek)
# Where the screenshots of docs/screenshots/ are published (the metadata's screenshots and homepage).
set(TARNWICK_WEB_BASE "https://tarnwick.example.org" CACHE STRING "Web address the metadata's screenshots live under")

set(package_dir ${CMAKE_BINARY_DIR}/package)
set(icon_files)
foreach(n 256 128 64 48)
  list(APPEND icon_files ${package_dir}/icons/${n}x${n}/apps/${TARNWICK_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
                   COMMAND tarnwick --render-icon ${package_dir}/icons
                   DEPENDS tarnwick
                   COMMENT "Drawing the game's icon")
add_custom_command(OUTPUT ${package_dir}/tarnwick.6.gz
                   COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:tarnwick> -DOUT=${package_dir}/tarnwick.6
                           -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/HelpToMan.cmake
                   COMMAND gzip -9nf ${package_dir}/tarnwick.6
                   DEPENDS tarnwick ${CMAKE_SOURCE_DIR}/cmake/HelpToMan.cmake
                   COMMENT "Writing the manual page from --help")
configure_file(${CMAKE_SOURCE_DIR}/packaging/${TARNWICK_APP_ID}.metainfo.xml.in
               ${package_dir}/${TARNWICK_APP_ID}.metainfo.xml @ONLY)
add_custom_target(package_files ALL DEPENDS ${icon_files} ${package_dir}/tarnwick.6.gz)

install(TARGETS tarnwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/Data ${CMAKE_SOURCE_DIR}/content/levels ${CMAKE_SOURCE_DIR}/content/Texts
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tarnwick/content)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TARNWICK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${package_dir}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${package_dir}/${TARNWICK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${package_dir}/tarnwick.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
