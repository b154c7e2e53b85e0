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

struct Variation {
    bool randomizePitch = false;
    float lowPitch = 0.95f;
    float highPitch = 1.05f;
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
}

}  // namespace

void GameSoundSet::Author(SoundManager& manager) {
    auto mixer = AudioMixer::Create("GameMix");
    const auto music = mixer->AddGroup("Music");
    const auto effects = mixer->AddGroup("Effects");
    const auto engine = mixer->AddGroup("Engine");
    const auto interface = mixer->AddGroup("Interface");
    manager.MainMixerSnapshot = mixer->AddSnapshot("Main", {{"Music", 1.f}, {"Effects", 1.f}, {"Engine", 1.f}, {"Interface", 1.f}});
    // Results and rewards: the music steps back so rows, coins and the wheel stand out, and the
    // engine of the bike rolling past the goal dies away.
    manager.WinnerListMixerSnapshot =
        mixer->AddSnapshot("WinnerList", {{"Music", 0.5f}, {"Effects", 1.f}, {"Engine", 0.f}, {"Interface", 1.f}});
    manager.mixer = mixer;

    const Variation slight{true, 0.97f, 1.03f};
    Fill(manager.soundtrack, {"music_race.ogg"}, music, 0.82f, true);
    Fill(manager.menuSoundtrack, {"music_menu.ogg"}, music, 0.82f, true);
    Fill(manager.preraceMusic, {"music_prerace.ogg"}, music, 0.82f, true);
    Fill(manager.coinPickup, {"coin_pickup_1.wav", "coin_pickup_2.wav", "coin_pickup_3.wav"}, effects, 0.55f, false,
         {true, 0.96f, 1.04f});
    Fill(manager.coinEject, {"coin_eject.wav"}, effects, 0.6f);
    Fill(manager.coinCountup, {"coin_countup.wav"}, interface, 0.3f, false, slight);
    Fill(manager.coinExplosion, {"coin_explosion.wav"}, interface, 0.7f);
    Fill(manager.crashSound, {"crash.wav"}, effects, 0.9f);
    // Idle plays at this volume less what the air layer takes; the other two are set from speed.
    Fill(manager.bikeDriveIdleSound, {"engine_idle.wav"}, engine, 0.45f, true);
    Fill(manager.bikeDriveHighSound, {"engine_high.wav"}, engine, 1.f, true);
    Fill(manager.bikeDriveAirSound, {"engine_air.wav"}, engine, 1.f, true);
    Fill(manager.bikeDriveStartSound, {"engine_start.wav"}, effects, 0.6f);
    Fill(manager.bikeDriveStopSound, {"engine_stop.wav"}, effects, 0.6f);
    Fill(manager.countDownSound, {"countdown.wav"}, interface, 0.6f);
    Fill(manager.landingSound, {"landing_1.wav", "landing_2.wav"}, effects, 0.6f, false, {true, 0.9f, 1.1f});
    Fill(manager.menuClick, {"menu_click.wav"}, interface, 0.5f, false, slight);
    Fill(manager.menuUpgrade, {"menu_upgrade.wav"}, interface, 0.8f);
    Fill(manager.menuUpgradeCC, {"menu_upgrade_cc.wav"}, interface, 0.9f);
    Fill(manager.speedBoost, {"speed_boost.wav"}, effects, 0.6f);
    Fill(manager.winnerListPlayerAppear, {"winner_list_appear.wav"}, interface, 0.55f, false, {true, 0.97f, 1.05f});
    Fill(manager.spinningWheel, {"spinning_wheel.wav"}, interface, 0.7f);
    Fill(manager.uiStamp, {"ui_stamp.wav"}, interface, 0.8f);
    Fill(manager.uiWhooshIn, {"ui_whoosh_in.wav"}, interface, 0.35f, false, slight);
    Fill(manager.uiWhooshOut, {"ui_whoosh_out.wav"}, interface, 0.35f, false, slight);
    Fill(manager.uiShoutout, {"ui_shoutout.wav"}, effects, 0.55f);
    Fill(manager.crowdCheerBig, {"crowd_cheer_big.wav"}, effects, 0.8f);
    Fill(manager.crowdCheerSmall, {"crowd_cheer_small.wav"}, effects, 0.7f);
    Fill(manager.lootCoins, {"loot_coins.wav"}, interface, 0.8f);
    Fill(manager.unlockLevel, {"unlock_level.wav"}, interface, 0.8f);
    Fill(manager.shimmer, {"shimmer.wav"}, interface, 0.6f);
}
