#include "audio/GameSoundSet.hpp"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "audio/SoundManager.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/SoundFolder.hpp"

namespace {

// Decoded once per run; a file that failed stays failed, so it is logged only once.
std::shared_ptr<const AudioClip> LoadShared(const std::string& fileName) {
    static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
    auto [entry, isNew] = cache.try_emplace(fileName);
    if (isNew) entry->second = AudioClip::Load(SoundFolder::File(fileName));
    return entry->second;
}

// The generated files carry their role's loudness (music -17 LUFS integrated, engine layers -18,
// effects -13 and interface sounds -21 over their loudest 400 ms); these volumes set the roles
// against each other. In a race the music plays at about -23 LUFS; a crash, a landing or a coin
// peaks 6 to 8 LU over it, the interface 2 to 3 LU under it, and the engine (its layers driven
// at up to half volume) sits about 3 LU under it at full speed.
constexpr float MUSIC_VOLUME = 0.6f;
constexpr float EFFECT_VOLUME = 1.f;
constexpr float INTERFACE_VOLUME = 0.7f;
// The idle layer plays at this less what the air layer takes; high and air are set from speed.
constexpr float ENGINE_IDLE_VOLUME = 0.45f;
constexpr float ENGINE_LAYER_VOLUME = 1.f;
// A smaller crowd cheers less loudly than the big one, not just with fewer voices.
constexpr float SMALL_CHEER_VOLUME = EFFECT_VOLUME * 0.7f;

struct Variation {
    bool randomizePitch = false;
    float lowPitch = 0.95f;
    float highPitch = 1.05f;
    float lowVolume = 1;
    float highVolume = 1;
};

void Fill(SoundManager::Sound& sound, std::initializer_list<const char*> files,
          const std::shared_ptr<AudioMixerGroup>& group, float volume, bool loop = false, Variation variation = {}) {
    sound = {};
    for (const char* file : files) {
        // A missing file leaves its record without that clip: it plays nothing, never a crash.
        if (auto clip = LoadShared(file)) sound.clips.push_back(std::move(clip));
    }
    sound.mixerGroup = group;
    sound.volume = volume;
    sound.loop = loop;
    sound.randomizeClips = sound.clips.size() > 1;
    sound.randomizePitch = variation.randomizePitch;
    sound.lowPitchRange = variation.lowPitch;
    sound.highPitchRange = variation.highPitch;
    sound.randomizeVolume = variation.lowVolume != variation.highVolume;
    sound.lowVolumeScale = variation.lowVolume;
    sound.highVolumeScale = variation.highVolume;
}

}  // namespace

void GameSoundSet::Author(SoundManager& manager) {
    auto mixer = AudioMixer::Create("GameMix");
    // The player's two volumes sit above the groups the snapshots move, so a duck never undoes them.
    const auto playerMusic = mixer->AddGroup(std::string(SoundManager::PLAYER_MUSIC_GROUP));
    const auto playerEffects = mixer->AddGroup(std::string(SoundManager::PLAYER_EFFECTS_GROUP));
    const auto music = mixer->AddGroup("Music", playerMusic);
    const auto effects = mixer->AddGroup("Effects", playerEffects);
    const auto engine = mixer->AddGroup("Engine", playerEffects);
    const auto interface = mixer->AddGroup("Interface", playerEffects);
    manager.MainMixerSnapshot = mixer->AddSnapshot("Main", {{"Music", 1.f}, {"Effects", 1.f}, {"Engine", 1.f}, {"Interface", 1.f}});
    // Results and rewards: the music steps back so rows, coins and the wheel stand out, and the
    // engine of the bike rolling past the goal dies away.
    manager.WinnerListMixerSnapshot =
        mixer->AddSnapshot("WinnerList", {{"Music", 0.5f}, {"Effects", 1.f}, {"Engine", 0.f}, {"Interface", 1.f}});
    manager.mixer = mixer;

    const Variation slight{true, 0.97f, 1.03f};
    Fill(manager.soundtrack, {"music_race.ogg"}, music, MUSIC_VOLUME, true);
    Fill(manager.menuSoundtrack, {"music_menu.ogg"}, music, MUSIC_VOLUME, true);
    Fill(manager.preraceMusic, {"music_prerace.ogg"}, music, MUSIC_VOLUME, true);
    Fill(manager.coinPickup, {"coin_pickup_1.wav", "coin_pickup_2.wav", "coin_pickup_3.wav"}, effects, EFFECT_VOLUME, false,
         {true, 0.96f, 1.04f});
    // The one-clip effects (and the crash, heard often) each play a little higher or lower and up
    // to 1.5 dB quieter every time, so no two sound alike; never louder, as the file is at its
    // role's level.
    const Variation varied{true, 0.92f, 1.08f, 0.84f, 1.f};
    const Variation engineTurn{true, 0.97f, 1.03f, 0.84f, 1.f};
    Fill(manager.coinEject, {"coin_eject.wav"}, effects, EFFECT_VOLUME, false, varied);
    Fill(manager.coinCountup, {"coin_countup.wav"}, interface, INTERFACE_VOLUME, false, slight);
    Fill(manager.coinExplosion, {"coin_explosion.wav"}, interface, INTERFACE_VOLUME);
    Fill(manager.crashSound, {"crash.wav", "crash_2.wav", "crash_3.wav"}, effects, EFFECT_VOLUME, false, varied);
    Fill(manager.bikeDriveIdleSound, {"engine_idle.wav"}, engine, ENGINE_IDLE_VOLUME, true);
    Fill(manager.bikeDriveHighSound, {"engine_high.wav"}, engine, ENGINE_LAYER_VOLUME, true);
    Fill(manager.bikeDriveAirSound, {"engine_air.wav"}, engine, ENGINE_LAYER_VOLUME, true);
    Fill(manager.bikeDriveStartSound, {"engine_start.wav"}, effects, EFFECT_VOLUME, false, engineTurn);
    Fill(manager.bikeDriveStopSound, {"engine_stop.wav"}, effects, EFFECT_VOLUME, false, engineTurn);
    Fill(manager.countDownSound, {"countdown.wav"}, interface, INTERFACE_VOLUME);
    Fill(manager.landingSound, {"landing_1.wav", "landing_2.wav"}, effects, EFFECT_VOLUME, false, {true, 0.9f, 1.1f});
    Fill(manager.menuClick, {"menu_click.wav"}, interface, INTERFACE_VOLUME, false, slight);
    Fill(manager.menuUpgrade, {"menu_upgrade.wav"}, interface, INTERFACE_VOLUME);
    Fill(manager.menuUpgradeCC, {"menu_upgrade_cc.wav"}, interface, INTERFACE_VOLUME);
    Fill(manager.speedBoost, {"speed_boost.wav"}, effects, EFFECT_VOLUME, false, varied);
    Fill(manager.winnerListPlayerAppear, {"winner_list_appear.wav"}, interface, INTERFACE_VOLUME, false, {true, 0.97f, 1.05f});
    Fill(manager.spinningWheel, {"spinning_wheel.wav"}, interface, INTERFACE_VOLUME);
    Fill(manager.uiStamp, {"ui_stamp.wav"}, interface, INTERFACE_VOLUME);
    Fill(manager.uiWhooshIn, {"ui_whoosh_in.wav"}, interface, INTERFACE_VOLUME, false, slight);
    Fill(manager.uiWhooshOut, {"ui_whoosh_out.wav"}, interface, INTERFACE_VOLUME, false, slight);
    Fill(manager.uiShoutout, {"ui_shoutout.wav"}, interface, INTERFACE_VOLUME);
    Fill(manager.crowdCheerBig, {"crowd_cheer_big.wav"}, effects, EFFECT_VOLUME);
    Fill(manager.crowdCheerSmall, {"crowd_cheer_small.wav"}, effects, SMALL_CHEER_VOLUME);
    Fill(manager.lootCoins, {"loot_coins.wav"}, interface, INTERFACE_VOLUME);
    Fill(manager.unlockLevel, {"unlock_level.wav"}, interface, INTERFACE_VOLUME);
    Fill(manager.shimmer, {"shimmer.wav"}, interface, INTERFACE_VOLUME);
}
