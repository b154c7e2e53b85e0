# The game's sounds are made at build time by tools/soundgen (synthesis in code), so the repository
# holds their sources, not recordings. They go to sound/ in the asset folder.
find_package(Threads REQUIRED)

set(FLIPWHEEL_SOUND_DIR "${FLIPWHEEL_STAGE_DIR}/sound")
set(FLIPWHEEL_SOUND_STAMP "${FLIPWHEEL_SOUND_DIR}/.generated")

# The loudness meter and the roles' levels: the generator meets them, soundcheck holds every file
# to them (a test), and the game's tests read them.
add_library(soundmeter STATIC ${CMAKE_SOURCE_DIR}/tools/soundcheck/Loudness.cpp
                              ${CMAKE_SOURCE_DIR}/tools/soundcheck/SoundRoles.cpp)
target_include_directories(soundmeter PUBLIC ${CMAKE_SOURCE_DIR}/tools/soundcheck)
target_link_libraries(soundmeter PRIVATE flipwheel_warnings)
# Metering is all arithmetic too, run over every sound at every build.
target_compile_options(soundmeter PRIVATE -O2)

file(GLOB SOUNDGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/soundgen/*.cpp)
add_executable(soundgen ${SOUNDGEN_SOURCES})
target_link_libraries(soundgen PRIVATE soundmeter PkgConfig::SNDFILE Threads::Threads flipwheel_warnings)
# Synthesis is all arithmetic: optimised even in a Debug build, so generation stays quick.
target_compile_options(soundgen PRIVATE -O2)
set_target_properties(soundgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

add_executable(soundcheck ${CMAKE_SOURCE_DIR}/tools/soundcheck/SoundCheck.cpp)
target_link_libraries(soundcheck PRIVATE soundmeter PkgConfig::SNDFILE flipwheel_warnings)
target_compile_options(soundcheck PRIVATE -O2)
set_target_properties(soundcheck PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

add_custom_command(
    OUTPUT ${FLIPWHEEL_SOUND_STAMP}
    COMMAND soundgen ${FLIPWHEEL_SOUND_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${FLIPWHEEL_SOUND_STAMP}
    DEPENDS soundgen
    COMMENT "Synthesising the game's sounds into ${FLIPWHEEL_SOUND_DIR}"
    VERBATIM)
add_custom_target(sounds DEPENDS ${FLIPWHEEL_SOUND_STAMP})

# The engine, the game and the tests are defined after this file is read: attach to them once
# the whole project is known.
function(flipwheel_attach_sounds)
    foreach(target flipwheel flipwheel_tests)
        if(TARGET ${target})
            add_dependencies(${target} sounds)
        endif()
    endforeach()
    if(TARGET flipwheel_tests)
        add_dependencies(flipwheel_tests soundcheck)
    endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL flipwheel_attach_sounds)
