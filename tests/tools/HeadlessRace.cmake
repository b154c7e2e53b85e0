# Run by CTest: the headless autoplay race as a player starts it, from a fresh data folder. It must
# finish, print the table and the game time it raced, and find its silent sound device without
# any sound server or card.
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${GAME}" --headless --autoplay --seed 1 --data-dir "${WORK_DIR}"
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
if(errors MATCHES "OpenAL could not open")
    message(FATAL_ERROR "no silent device:\n${errors}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
