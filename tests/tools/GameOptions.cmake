# Run by CTest: each bad value on the game's command line is refused before the game starts, with
# a failing exit, a message naming the option and no bound of hundreds of digits, and nothing is
# written to any data folder. Cases: the arguments as a shell writes them, "|", and what the
# message must mention.
set(cases
    "--data-dir '' --headless|--data-dir"
    "--seed '' --headless|--seed"
    "--seed abc --headless|--seed"
    "--lang '' --headless|--lang"
    "--lang ../.. --headless|language code"
    "--screenshot shot.png --headless|--screenshot"
    "--screenshot '' --at 1|--screenshot"
    "--screenshot shot.png --at nan|seconds"
    "--screenshot shot.png --at -1|seconds"
    "--frames 0 --headless|1 or more"
    "--frames -5 --headless|1 or more"
    "--view-track 0|1 or more"
    "--remote ShowRewardBoxRates=often --headless|--remote"
    "--remote ShowRewardBoxRates --headless|--remote"
    "--ad-channel '' --headless|--ad-channel")
foreach(case ${cases})
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 arguments)
    list(GET parts 1 expected)
    file(REMOVE_RECURSE "${WORK_DIR}")
    file(MAKE_DIRECTORY "${WORK_DIR}/home")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK_DIR}/home XDG_DATA_HOME=${WORK_DIR}/home
                            FLIPWHEEL_DATA_DIR=${WORK_DIR}/data SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
                            sh -c "exec '${GAME}' ${arguments}"
                    WORKING_DIRECTORY "${WORK_DIR}"
                    RESULT_VARIABLE exitCode
                    OUTPUT_VARIABLE output
                    ERROR_VARIABLE errors
                    TIMEOUT 20)
    if(exitCode EQUAL 0)
        message(FATAL_ERROR "flipwheel ${arguments} exited 0; it should refuse the value")
    endif()
    if(NOT "${output}${errors}" MATCHES "${expected}")
        message(FATAL_ERROR "flipwheel ${arguments}: no '${expected}' in the message: '${output}${errors}'")
    endif()
    if("${output}${errors}" MATCHES "[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]")
        message(FATAL_ERROR "flipwheel ${arguments} printed a huge number: '${output}${errors}'")
    endif()
    file(GLOB_RECURSE made "${WORK_DIR}/home/*" "${WORK_DIR}/data/*")
    if(made)
        message(FATAL_ERROR "flipwheel ${arguments} wrote ${made}")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
