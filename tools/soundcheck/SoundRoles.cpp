#include "SoundRoles.hpp"

#include <algorithm>

const RoleLevel& LevelOf(SoundRole role) {
    // At the records' volumes (music 0.6, interface 0.7, effects 1) the race music plays at about
    // -21.5 LUFS, a crash, a landing or a coin peaks 6 to 8 LU over it, the interface 3 to 4 LU
    // under it, and the engine at full speed (its layers at half volume) about 3 LU under it.
    // The music files sit where a peer game's soundtrack does (-14 to -19 LUFS integrated).
    static const RoleLevel MUSIC{"music", true, -17, 1, -1, 9, true};
    static const RoleLevel ENGINE{"engine", true, -18, 1, -1, 6, true};
    static const RoleLevel EFFECT{"effect", false, -13, 1, -1, 6, false};
    static const RoleLevel INTERFACE{"interface", false, -21, 1, -1, 6, false};
    switch (role) {
        case SoundRole::Music: return MUSIC;
        case SoundRole::Engine: return ENGINE;
        case SoundRole::Effect: return EFFECT;
        case SoundRole::Interface: return INTERFACE;
    }
    return EFFECT;
}

const std::vector<SoundFile>& SoundFiles() {
    using enum SoundRole;
    static const std::vector<SoundFile> FILES = {
        {"music_menu.ogg", Music},
        {"music_race.ogg", Music},
        {"music_prerace.ogg", Music},
        {"engine_idle.wav", Engine},
        {"engine_high.wav", Engine},
        {"engine_air.wav", Engine},
        {"crowd_cheer_big.wav", Effect},
        {"crowd_cheer_small.wav", Effect},
        {"engine_start.wav", Effect},
        {"engine_stop.wav", Effect},
        {"crash.wav", Effect},
        {"crash_2.wav", Effect},
        {"crash_3.wav", Effect},
        {"coin_pickup_1.wav", Effect},
        {"coin_pickup_2.wav", Effect},
        {"coin_pickup_3.wav", Effect},
        {"coin_eject.wav", Effect},
        {"landing_1.wav", Effect},
        {"landing_2.wav", Effect},
        {"speed_boost.wav", Effect},
        {"spinning_wheel.wav", Interface},
        {"countdown.wav", Interface},
        {"coin_countup.wav", Interface},
        {"coin_explosion.wav", Interface},
        {"loot_coins.wav", Interface},
        {"menu_click.wav", Interface},
        {"menu_upgrade.wav", Interface},
        {"menu_upgrade_cc.wav", Interface},
        {"winner_list_appear.wav", Interface},
        {"ui_stamp.wav", Interface},
        {"ui_whoosh_in.wav", Interface},
        {"ui_whoosh_out.wav", Interface},
        {"ui_shoutout.wav", Interface},
        {"unlock_level.wav", Interface},
        {"shimmer.wav", Interface},
    };
    return FILES;
}

const SoundFile* FindSoundFile(std::string_view fileName) {
    const auto& files = SoundFiles();
    const auto found = std::find_if(files.begin(), files.end(), [&](const SoundFile& file) { return file.fileName == fileName; });
    return found == files.end() ? nullptr : &*found;
}
