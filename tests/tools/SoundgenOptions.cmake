# Run by CTest: soundgen takes one output folder and no options. An argument that starts with "-"
# must be refused with the usage text and a failing exit, and must not become a folder of sounds.
foreach(arguments "--help" "-h" "--output;sounds" "-" "")
    file(REMOVE_RECURSE "${WORK_DIR}")
    file(MAKE_DIRECTORY "${WORK_DIR}")
    execute_process(COMMAND "${SOUNDGEN}" ${arguments}
                    WORKING_DIRECTORY "${WORK_DIR}"
                    RESULT_VARIABLE exitCode
                    OUTPUT_VARIABLE output
                    ERROR_VARIABLE errors)
    if(exitCode EQUAL 0)
        message(FATAL_ERROR "soundgen '${arguments}' exited 0; it should refuse the arguments")
    endif()
    if(NOT errors MATCHES "usage: soundgen OUTPUT_FOLDER")
        message(FATAL_ERROR "soundgen '${arguments}' printed no usage; stderr: '${errors}'")
    endif()
    file(GLOB made "${WORK_DIR}/*")
    if(made)
        message(FATAL_ERROR "soundgen '${arguments}' made ${made}")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
