#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/SoundManager.hpp"
#include "engine/audio/AudioSource.hpp"
#include "race/RaceSounds.hpp"
#include "scenes/GameScene.hpp"
#include "support/GameScenesFixture.hpp"
#include "support/RaceFixture.hpp"

namespace {

// Notes every request of the race by its event name: the bikes' ones and the race's and HUD's.
class RecordingPort : public RecordingSounds {
public:
    void OnPreraceMusic() override { events.emplace_back("OnPreraceMusic"); }
    void OnCountDown() override { events.emplace_back("OnCountDown"); }
    void OnGameMusic() override { events.emplace_back("OnGameMusic"); }
    void OnBikeStart() override { events.emplace_back("OnBikeStart"); }
    void OnLanding() override { events.emplace_back("OnLanding"); }
    void OnUIShoutout() override { events.emplace_back("OnUIShoutout"); }
    void OnFinishRace() override { events.emplace_back("OnFinishRace"); }
    void OnCrowdCheer(bool) override { events.emplace_back("OnCrowdCheer"); }
    void OnShowWinnerList() override { events.emplace_back("OnShowWinnerList"); }
    void OnWinnerListPlayerAppear() override { events.emplace_back("OnWinnerListPlayerAppear"); }
    void OnHideWinnerList() override { events.emplace_back("OnHideWinnerList"); }
    void StopAllAudio() override { events.emplace_back("StopAllAudio"); }

    [[nodiscard]] bool Has(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
};

}  // namespace

class RaceSoundPortTest : public GameScenesTest {
protected:
    RecordingPort port;

    void TearDown() override {
        GameScenesTest::TearDown();
        RaceSounds::SetCurrent(nullptr);
    }

    // Whether the sound manager plays the countdown's music or the engine, which only a race asks
    // for. (The menu music it starts with plays on, and the HUD's panels sound through the screens'
    // own events.)
    static bool IsAnyRaceSoundPlaying() {
        const SoundManager& manager = *SoundManager::Instance();
        for (const AudioSource* source : {manager.PreraceMusicSource(), manager.EngineIdleSource(),
                                          manager.EngineHighSource(), manager.EngineAirSource()}) {
            if (source && source->IsPlaying()) return true;
        }
        return false;
    }
};

// The race scene as the game builds it, ridden to its results with the port taken off the sound
// manager: every sound of the race, its bikes and its HUD arrives at the port, and the sound
// manager, reached no other way, plays nothing.
TEST_F(RaceSoundPortTest, EveryRaceSoundGoesThroughTheRacePortAndNoneStraightToTheSoundManager) {
    StartServices();
    // The sound manager attaches its bridge as it starts, in its first frame; the port replaces it.
    StepFrames(1);
    RaceSounds::SetCurrent(&port);
    GameScene::SetAutoplay(true);
    Load("Game");
    ASSERT_EQ(SceneName(), "Game");
    bool isManagerHeard = false;
    const bool isShown = StepUntil(
        [&] {
            isManagerHeard = isManagerHeard || IsAnyRaceSoundPlaying();
            return port.Has("OnWinnerListPlayerAppear");
        },
        150);
    ASSERT_TRUE(isShown) << "the results list never showed the player; heard: " << ::testing::PrintToString(port.events);
    EXPECT_FALSE(isManagerHeard);
    const std::vector<std::string> inOrder = {"OnPreraceMusic", "OnCountDown", "OnGameMusic", "OnBikeStart",
                                              "OnLanding", "OnFinishRace", "OnCrowdCheer", "OnShowWinnerList",
                                              "OnWinnerListPlayerAppear"};
    auto at = port.events.begin();
    for (const std::string& event : inOrder) {
        at = std::find(at, port.events.end(), event);
        ASSERT_NE(at, port.events.end()) << event << " missing or out of order";
    }
}
