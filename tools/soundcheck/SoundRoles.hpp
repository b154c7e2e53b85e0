#pragma once

#include <string_view>
#include <vector>

// What each generated sound is for, and how loud its role plays. The generator makes every file
// meet its role's target and the check holds them to it; the records' volumes in the game then
// set the roles apart (audio/GameSoundSet.cpp), so the two together decide the mix.
enum class SoundRole { Music, Engine, Effect, Interface };

struct RoleLevel {
    const char* name;
    // Music and loops are measured whole (integrated); one-shots by their loudest 400 ms.
    bool isIntegrated;
    double targetLufs;
    // The check's window either side of the target.
    double toleranceLu;
    double truePeakCeiling;
    // How much quieter the sound may read through a 150 Hz high-pass (a laptop or phone speaker).
    double maxSmallSpeakerLossLu;
    // A loop joins its end to its start; a one-shot must fade out to silence.
    bool isLoop;
};

struct SoundFile {
    const char* fileName;
    SoundRole role;
};

[[nodiscard]] const RoleLevel& LevelOf(SoundRole role);
// Every file the generator writes, with its role.
[[nodiscard]] const std::vector<SoundFile>& SoundFiles();
// nullptr for a file that is not one of them.
[[nodiscard]] const SoundFile* FindSoundFile(std::string_view fileName);
