# `cmake --install build --prefix DIR`: the game, its asset folder, and what a desktop needs to list
# it (a .desktop entry, icons, AppStream metadata), in the places GNUInstallDirs names.
set(FLIPWHEEL_APP_ID io.github.flipwheel.Flipwheel)
set(FLIPWHEEL_DESKTOP_SOURCE_DIR "${CMAKE_SOURCE_DIR}/assets/desktop")
set(FLIPWHEEL_ICON_SVG "${CMAKE_SOURCE_DIR}/assets/icons/${FLIPWHEEL_APP_ID}.svg")

install(TARGETS flipwheel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The asset folder, at the same place relative to bin/ as in the build tree. The authored folders
# come from the sources (the build tree only links them); the built ones from the build tree.
set(FLIPWHEEL_INSTALL_ASSET_DESTINATION "${CMAKE_INSTALL_DATADIR}/flipwheel")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/data" "${CMAKE_SOURCE_DIR}/assets/loc"
        DESTINATION ${FLIPWHEEL_INSTALL_ASSET_DESTINATION})
install(DIRECTORY "${FLIPWHEEL_STAGE_DIR}/art" "${FLIPWHEEL_STAGE_DIR}/fonts" "${FLIPWHEEL_STAGE_DIR}/sound"
        DESTINATION ${FLIPWHEEL_INSTALL_ASSET_DESTINATION}
        PATTERN ".generated" EXCLUDE)

# Icons: the drawing itself for desktops that scale, and rasterised at the usual hicolor sizes.
set(FLIPWHEEL_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(FLIPWHEEL_ICON_OUTPUT_DIR "${CMAKE_BINARY_DIR}/icons")
set(FLIPWHEEL_ICON_OUTPUTS)
foreach(size ${FLIPWHEEL_ICON_SIZES})
    set(png "${FLIPWHEEL_ICON_OUTPUT_DIR}/${size}x${size}/${FLIPWHEEL_APP_ID}.png")
    add_custom_command(
        OUTPUT "${png}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${FLIPWHEEL_ICON_OUTPUT_DIR}/${size}x${size}"
        COMMAND ${RSVG_CONVERT} --format=png --width=${size} --height=${size} --output "${png}" "${FLIPWHEEL_ICON_SVG}"
        DEPENDS "${FLIPWHEEL_ICON_SVG}"
        COMMENT "Rasterising the ${size}x${size} icon"
        VERBATIM)
    list(APPEND FLIPWHEEL_ICON_OUTPUTS "${png}")
    install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
# The window's own icon, for window managers that do not look it up by the desktop entry.
set(FLIPWHEEL_WINDOW_ICON "${FLIPWHEEL_STAGE_DIR}/art/window_icon.png")
add_custom_command(
    OUTPUT "${FLIPWHEEL_WINDOW_ICON}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${FLIPWHEEL_STAGE_DIR}/art"
    COMMAND ${RSVG_CONVERT} --format=png --width=64 --height=64 --output "${FLIPWHEEL_WINDOW_ICON}" "${FLIPWHEEL_ICON_SVG}"
    DEPENDS "${FLIPWHEEL_ICON_SVG}"
    COMMENT "Rasterising the window icon"
    VERBATIM)
add_custom_target(flipwheel_icons ALL DEPENDS ${FLIPWHEEL_ICON_OUTPUTS} "${FLIPWHEEL_WINDOW_ICON}")
add_dependencies(flipwheel flipwheel_icons)
install(FILES "${FLIPWHEEL_ICON_SVG}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

install(FILES "${FLIPWHEEL_DESKTOP_SOURCE_DIR}/${FLIPWHEEL_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
# The metadata's release entry follows the project's version.
configure_file("${FLIPWHEEL_DESKTOP_SOURCE_DIR}/${FLIPWHEEL_APP_ID}.metainfo.xml.in"
               "${CMAKE_BINARY_DIR}/${FLIPWHEEL_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/${FLIPWHEEL_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
