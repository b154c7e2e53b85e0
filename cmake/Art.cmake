# Art: every assets/art/**/*.svg is rasterised to <asset folder>/art/**/*.png at build time, and
# the game's fonts are copied to <asset folder>/fonts with their licences (the asset folder is
# FLIPWHEEL_STAGE_DIR, build/share/flipwheel). A broken SVG fails the build with rsvg-convert's message naming it.
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert (Debian package librsvg2-bin) is needed to build the art; run tools/bootstrap.sh")
endif()

set(FLIPWHEEL_ART_SOURCE_DIR "${CMAKE_SOURCE_DIR}/assets/art")
set(FLIPWHEEL_ART_OUTPUT_DIR "${FLIPWHEEL_STAGE_DIR}/art")
file(GLOB_RECURSE FLIPWHEEL_SVG_FILES CONFIGURE_DEPENDS "${FLIPWHEEL_ART_SOURCE_DIR}/*.svg")

# density.txt: "folder density" lines (# starts a comment); a folder's art is rasterised at that
# zoom, and the table goes next to the art for the loader.
set(FLIPWHEEL_ART_DENSITY_FILE "${FLIPWHEEL_ART_SOURCE_DIR}/density.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${FLIPWHEEL_ART_DENSITY_FILE}")
file(STRINGS "${FLIPWHEEL_ART_DENSITY_FILE}" density_lines)
foreach(line ${density_lines})
    string(REGEX REPLACE "#.*$" "" line "${line}")
    if(line MATCHES "^[ \t]*$")
        continue()
    endif()
    if(NOT line MATCHES "^[ \t]*([A-Za-z0-9_-]+)[ \t]+([0-9]*\\.?[0-9]+)[ \t]*$")
        message(FATAL_ERROR "${FLIPWHEEL_ART_DENSITY_FILE}: cannot read the line '${line}' (expected: folder density)")
    endif()
    # The loader refuses more than 16 (engine/render/ArtDensity.hpp); rasterising at it would
    # only fill the disk and memory.
    if(CMAKE_MATCH_2 GREATER 16 OR CMAKE_MATCH_2 EQUAL 0)
        message(FATAL_ERROR "${FLIPWHEEL_ART_DENSITY_FILE}: the density in '${line}' should be above 0 and at most 16")
    endif()
    set(FLIPWHEEL_ART_DENSITY_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

set(FLIPWHEEL_ART_OUTPUTS)
foreach(svg ${FLIPWHEEL_SVG_FILES})
    file(RELATIVE_PATH relative "${FLIPWHEEL_ART_SOURCE_DIR}" "${svg}")
    string(REGEX REPLACE "\\.svg$" ".png" relative_png "${relative}")
    string(REGEX REPLACE "/.*$" "" top_folder "${relative}")
    set(zoom 1)
    if(DEFINED FLIPWHEEL_ART_DENSITY_${top_folder})
        set(zoom "${FLIPWHEEL_ART_DENSITY_${top_folder}}")
    endif()
    set(png "${FLIPWHEEL_ART_OUTPUT_DIR}/${relative_png}")
    get_filename_component(png_dir "${png}" DIRECTORY)
    add_custom_command(
        OUTPUT "${png}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${png_dir}"
        COMMAND ${RSVG_CONVERT} --format=png --zoom=${zoom} --output "${png}" "${svg}"
        DEPENDS "${svg}" "${FLIPWHEEL_ART_DENSITY_FILE}"
        COMMENT "Rasterising art ${relative}"
        VERBATIM)
    list(APPEND FLIPWHEEL_ART_OUTPUTS "${png}")
endforeach()

# The garage shows bikes large (preview, celebration): their shop pictures are rasterised a second
# time at full size into art/bikes_large, since the race-sized frames look blocky when magnified.
set(FLIPWHEEL_LARGE_BIKE_ZOOM 1.5)
file(GLOB FLIPWHEEL_SHOP_SVG_FILES CONFIGURE_DEPENDS "${FLIPWHEEL_ART_SOURCE_DIR}/bikes/*_shop.svg")
foreach(svg ${FLIPWHEEL_SHOP_SVG_FILES})
    get_filename_component(shop_name "${svg}" NAME_WE)
    set(png "${FLIPWHEEL_ART_OUTPUT_DIR}/bikes_large/${shop_name}.png")
    add_custom_command(
        OUTPUT "${png}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${FLIPWHEEL_ART_OUTPUT_DIR}/bikes_large"
        COMMAND ${RSVG_CONVERT} --format=png --zoom=${FLIPWHEEL_LARGE_BIKE_ZOOM} --output "${png}" "${svg}"
        DEPENDS "${svg}"
        COMMENT "Rasterising large art bikes/${shop_name}.svg"
        VERBATIM)
    list(APPEND FLIPWHEEL_ART_OUTPUTS "${png}")
endforeach()

add_custom_command(
    OUTPUT "${FLIPWHEEL_ART_OUTPUT_DIR}/density.txt"
    COMMAND ${CMAKE_COMMAND} -E copy "${FLIPWHEEL_ART_DENSITY_FILE}" "${FLIPWHEEL_ART_OUTPUT_DIR}/density.txt"
    DEPENDS "${FLIPWHEEL_ART_DENSITY_FILE}"
    VERBATIM)
list(APPEND FLIPWHEEL_ART_OUTPUTS "${FLIPWHEEL_ART_OUTPUT_DIR}/density.txt")

# Fonts from their Debian packages (fonts-comfortaa, fonts-wqy-microhei); licences are in assets/fonts/.
set(FLIPWHEEL_FONT_OUTPUT_DIR "${FLIPWHEEL_STAGE_DIR}/fonts")
set(FLIPWHEEL_FONT_FILES
    /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
    /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
foreach(font ${FLIPWHEEL_FONT_FILES})
    if(NOT EXISTS "${font}")
        message(FATAL_ERROR "Font ${font} is missing: install fonts-comfortaa and fonts-wqy-microhei (tools/bootstrap.sh)")
    endif()
    get_filename_component(font_name "${font}" NAME)
    add_custom_command(
        OUTPUT "${FLIPWHEEL_FONT_OUTPUT_DIR}/${font_name}"
        COMMAND ${CMAKE_COMMAND} -E copy "${font}" "${FLIPWHEEL_FONT_OUTPUT_DIR}/${font_name}"
        DEPENDS "${font}"
        COMMENT "Copying font ${font_name}"
        VERBATIM)
    list(APPEND FLIPWHEEL_ART_OUTPUTS "${FLIPWHEEL_FONT_OUTPUT_DIR}/${font_name}")
endforeach()
file(GLOB FLIPWHEEL_FONT_LICENCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/fonts/*.txt")
foreach(licence ${FLIPWHEEL_FONT_LICENCES})
    get_filename_component(licence_name "${licence}" NAME)
    add_custom_command(
        OUTPUT "${FLIPWHEEL_FONT_OUTPUT_DIR}/${licence_name}"
        COMMAND ${CMAKE_COMMAND} -E copy "${licence}" "${FLIPWHEEL_FONT_OUTPUT_DIR}/${licence_name}"
        DEPENDS "${licence}"
        VERBATIM)
    list(APPEND FLIPWHEEL_ART_OUTPUTS "${FLIPWHEEL_FONT_OUTPUT_DIR}/${licence_name}")
endforeach()

add_custom_target(flipwheel_art ALL DEPENDS ${FLIPWHEEL_ART_OUTPUTS})
# The engine target is made after this file is read; hook it up once the whole tree is configured.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL add_dependencies engine flipwheel_art)
