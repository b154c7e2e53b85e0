# Run by CTest: installs the game into a prefix, checks the desktop files validate, moves the prefix
# elsewhere and races there. The installed game must find every asset of its own: no file of the
# build tree is named anywhere it looks, and the environment that could point there is cleared.
# Inputs: BUILD_DIR, SOURCE_DIR, WORK_DIR, APP_ID, INSTALL_DATA_DIR (the configured one), DESKTOP_FILE_VALIDATE,
# APPSTREAMCLI.
function(run_checked what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} failed (${status}):\n${output}\n${errors}")
    endif()
endfunction()

foreach(tool DESKTOP_FILE_VALIDATE APPSTREAMCLI)
    if(NOT ${tool})
        message(FATAL_ERROR "${tool} was not found: install desktop-file-utils and appstream (tools/bootstrap.sh)")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
run_checked("cmake --install" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")

set(expected
    bin/flipwheel
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/flipwheel/data/TrackData.json
    share/flipwheel/loc/en.json
    share/flipwheel/art/density.txt
    share/flipwheel/art/window_icon.png
    share/flipwheel/fonts/Comfortaa-Bold.ttf)
foreach(size 16 22 24 32 48 64 128 256 512)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(file ${expected})
    if(NOT EXISTS "${prefix}/${file}")
        message(FATAL_ERROR "the install has no ${file}")
    endif()
endforeach()
file(GLOB sounds "${prefix}/share/flipwheel/sound/*.wav" "${prefix}/share/flipwheel/sound/*.ogg")
if(NOT sounds)
    message(FATAL_ERROR "the install has no sounds in share/flipwheel/sound")
endif()
if(IS_SYMLINK "${prefix}/share/flipwheel/data" OR IS_SYMLINK "${prefix}/share/flipwheel/loc")
    message(FATAL_ERROR "the install links to the sources instead of copying them")
endif()

run_checked("desktop-file-validate" "${DESKTOP_FILE_VALIDATE}" "${prefix}/share/applications/${APP_ID}.desktop")
run_checked("appstreamcli validate" "${APPSTREAMCLI}" validate --no-net --explain
            "${prefix}/share/metainfo/${APP_ID}.metainfo.xml")

# Nothing leads the installed game back to the trees it was built from.
file(STRINGS "${prefix}/bin/flipwheel" namesOfTheTrees REGEX "${BUILD_DIR}/share|${SOURCE_DIR}/assets")
if(namesOfTheTrees)
    message(FATAL_ERROR "the installed program names an asset folder of the build: ${namesOfTheTrees}")
endif()

# A prefix moved after installing (an unpacked archive, a copied folder) still finds its assets.
set(moved "${WORK_DIR}/moved")
file(RENAME "${prefix}" "${moved}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=FLIPWHEEL_ASSET_DIR --unset=FLIPWHEEL_DATA_DIR
            "${moved}/bin/flipwheel" --headless --autoplay --seed 1 --data-dir "${WORK_DIR}/data"
    WORKING_DIRECTORY "${WORK_DIR}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    TIMEOUT 240)
if(NOT status EQUAL 0 OR NOT output MATCHES "Coins banked")
    message(FATAL_ERROR "the moved install did not finish a race (${status}):\n${output}\n${errors}")
endif()
# A missing picture, font or sound is logged and drawn around, not fatal: the log tells.
if(errors MATCHES "\\[(error|warning)\\]")
    message(FATAL_ERROR "the moved install logged problems:\n${errors}")
endif()
# The program without its assets says where it looked, and gives up before opening anything.
set(lonely "${WORK_DIR}/lonely/bin/flipwheel")
file(COPY "${moved}/bin/flipwheel" DESTINATION "${WORK_DIR}/lonely/bin")
if(NOT EXISTS "${INSTALL_DATA_DIR}/data")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env --unset=FLIPWHEEL_ASSET_DIR "${lonely}" --headless --data-dir "${WORK_DIR}/data"
        RESULT_VARIABLE status
        OUTPUT_VARIABLE output
        ERROR_VARIABLE errors
        TIMEOUT 60)
    if(NOT status EQUAL 1 OR NOT errors MATCHES "${WORK_DIR}/lonely/share/flipwheel"
       OR NOT errors MATCHES "${INSTALL_DATA_DIR}")
        message(FATAL_ERROR "the program without assets should name the folders it searched and exit 1 (${status}):\n${errors}")
    endif()
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
