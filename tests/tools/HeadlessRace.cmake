# Run by CTest: the headless autoplay race as a player starts it, from a fresh data folder. It must
# finish, print the table and the game time it raced, and find its silent sound device without
# any sound server or card. Nobody hears it, so no sound file is opened: the same race on an
# install whose sound files are all unreadable logs nothing about them and ends the same. Nor are
# the window, image, font and sound-file libraries loaded (the loader's own log names each one).
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env LD_DEBUG=files
                        "${GAME}" --headless --autoplay --seed 1 --data-dir "${WORK_DIR}"
                RESULT_VARIABLE exitCode
                OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
if(NOT exitCode EQUAL 0)
    message(FATAL_ERROR "the headless race exited ${exitCode}:\n${output}\n${errors}")
endif()
if(NOT output MATCHES "Track 1 results\n 1  " OR NOT output MATCHES "Coins banked: [0-9]+")
    message(FATAL_ERROR "no results table:\n${output}")
endif()
if(NOT output MATCHES "Game time: [0-9]+\\.[0-9][0-9] s in [0-9]+ frames")
    message(FATAL_ERROR "no game time:\n${output}")
endif()
if(errors MATCHES "audio: ")
    message(FATAL_ERROR "the headless race looked for a sound output:\n${errors}")
endif()
string(REGEX MATCHALL "file=[^ ]*(SDL2|sndfile|X11|asound|pulse)[^ ]*" mediaLoaded "${errors}")
# A sanitized build loads the GL driver (and X11) at start on purpose, so its leak reports name them.
if(SANITIZED)
    list(FILTER mediaLoaded EXCLUDE REGEX "X11")
endif()
if(mediaLoaded)
    message(FATAL_ERROR "the headless race loaded libraries only a window or sound needs: ${mediaLoaded}")
endif()
if(NOT errors MATCHES "file=[^ ]*box2d")
    message(FATAL_ERROR "no loader log to check the libraries against:\n${errors}")
endif()

# The installed assets beside the program, with every sound file replaced by one that is no sound.
get_filename_component(binDir "${GAME}" DIRECTORY)
get_filename_component(assets "${binDir}/../share/flipwheel" ABSOLUTE)
set(spoilt "${WORK_DIR}/assets")
file(MAKE_DIRECTORY "${spoilt}/sound")
foreach(folder data loc art fonts)
    file(CREATE_LINK "${assets}/${folder}" "${spoilt}/${folder}" SYMBOLIC)
endforeach()
file(GLOB sounds RELATIVE "${assets}/sound" "${assets}/sound/*")
list(LENGTH sounds soundCount)
if(soundCount LESS 10)
    message(FATAL_ERROR "no sound files in ${assets}/sound")
endif()
foreach(sound ${sounds})
    file(WRITE "${spoilt}/sound/${sound}" "not a sound")
endforeach()
execute_process(COMMAND "${GAME}" --headless --autoplay --seed 1 --data-dir "${WORK_DIR}/spoilt-data"
                        --assets "${spoilt}"
                RESULT_VARIABLE exitCode
                OUTPUT_VARIABLE spoiltOutput
                ERROR_VARIABLE spoiltErrors)
if(NOT exitCode EQUAL 0 OR NOT spoiltOutput STREQUAL output)
    message(FATAL_ERROR "with unreadable sounds the race went otherwise (${exitCode}):\n${spoiltOutput}\n"
                        "against\n${output}\n${spoiltErrors}")
endif()
if(spoiltErrors MATCHES "sound: ")
    message(FATAL_ERROR "the headless race opened sound files:\n${spoiltErrors}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
