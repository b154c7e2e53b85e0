# Run by CTest: the game's command line keeps the usual conventions. --help and --version print to
# the standard output and exit 0 without starting the game; a usage mistake is named on the
# standard error with status 2. Inputs: GAME, VERSION, WORK_DIR.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(cases
    "help|--help|0|^Flipwheel: .*\nUsage: flipwheel \\[OPTIONS\\].*--version.*--assets|^$"
    "version|--version|0|^flipwheel ${VERSION}\n$|^$"
    "unknown option|--no-such-option|2|^$|^flipwheel: .*--no-such-option.*\nTry 'flipwheel --help'"
    "stray argument|stray|2|^$|^flipwheel: .*stray"
    "value that is no number|--seed,many|2|^$|^flipwheel: .*--seed")
foreach(case ${cases})
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 arguments)
    string(REPLACE "," ";" arguments "${arguments}")
    list(GET fields 2 expectedStatus)
    list(GET fields 3 expectedOutput)
    list(GET fields 4 expectedErrors)
    execute_process(COMMAND "${GAME}" ${arguments} --data-dir "${WORK_DIR}/data"
                    WORKING_DIRECTORY "${WORK_DIR}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 30)
    if(NOT status STREQUAL expectedStatus OR NOT output MATCHES "${expectedOutput}" OR NOT errors MATCHES "${expectedErrors}")
        message(FATAL_ERROR "${name}: exit ${status} (expected ${expectedStatus})\nstdout:\n${output}\nstderr:\n${errors}")
    endif()
endforeach()
if(EXISTS "${WORK_DIR}/data")
    message(FATAL_ERROR "the command line was refused, yet the game made its data folder")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
