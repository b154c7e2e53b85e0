# Run by CTest: soundcheck must fail a folder in which one sound misses its role, and name the file
# and the reason. Each case spoils one copy of the generated sounds with sox.
set(cases
    "crash.wav|gain 6|crash.wav .*MISS: level"
    "landing_1.wav|sinc -120 gain 10|landing_1.wav .*MISS:.* small-speaker"
    "coin_pickup_2.wav|trim 0 0.05|coin_pickup_2.wav .*MISS:.* cut-tail"
    "menu_click.wav|dcshift 0.01|menu_click.wav .*MISS:.* DC"
    "engine_high.wav|gain -4|engine_high.wav .*MISS: level"
    "shimmer.wav|gain 19|shimmer.wav .*MISS:.* peak")
foreach(case ${cases})
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 file)
    list(GET fields 1 effect)
    list(GET fields 2 expected)
    file(REMOVE_RECURSE "${WORK_DIR}")
    file(COPY "${SOUND_DIR}/" DESTINATION "${WORK_DIR}")
    separate_arguments(effectArguments UNIX_COMMAND "${effect}")
    execute_process(COMMAND sox "${SOUND_DIR}/${file}" "${WORK_DIR}/${file}" ${effectArguments} RESULT_VARIABLE soxExit)
    if(NOT soxExit EQUAL 0)
        message(FATAL_ERROR "sox could not make the spoilt ${file} (${effect})")
    endif()
    execute_process(COMMAND "${SOUNDCHECK}" "${WORK_DIR}" RESULT_VARIABLE exitCode OUTPUT_VARIABLE output)
    if(exitCode EQUAL 0)
        message(FATAL_ERROR "soundcheck passed ${file} after '${effect}':\n${output}")
    endif()
    if(NOT output MATCHES "${expected}")
        message(FATAL_ERROR "soundcheck did not say '${expected}' after '${effect}':\n${output}")
    endif()
    if(NOT output MATCHES "1 of [0-9]+ sounds miss their role")
        message(FATAL_ERROR "soundcheck failed more than ${file} after '${effect}':\n${output}")
    endif()
endforeach()
# A file the generator does not make, and one it should have made.
file(REMOVE_RECURSE "${WORK_DIR}")
file(COPY "${SOUND_DIR}/" DESTINATION "${WORK_DIR}")
file(RENAME "${WORK_DIR}/shimmer.wav" "${WORK_DIR}/stray.wav")
execute_process(COMMAND "${SOUNDCHECK}" "${WORK_DIR}" RESULT_VARIABLE exitCode OUTPUT_VARIABLE output)
if(exitCode EQUAL 0 OR NOT output MATCHES "shimmer.wav .*missing" OR NOT output MATCHES "stray.wav +has no role")
    message(FATAL_ERROR "soundcheck let a missing and a stray file pass:\n${output}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
