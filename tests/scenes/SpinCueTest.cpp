/*
 * Plays the real Game scene and checks when the spin cue appears on the player's bike, and that
 * the other bikes have it switched off. LoadRace() has to run first in each test, because it fills
 * the pointers the tests read; they point into the loaded scene and own nothing. The jump test is
 * one continuous ride, so each wait picks up where the last one ended and their order matters.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "presentation/SpinCue.hpp"
#include "race/BikePhysics.hpp"
#include "race/SpinChecker.hpp"
#include "support/GameScenesFixture.hpp"

namespace {

// A first race as a new player rides it, through the real scene: the button held from the start,
// let go when the cue says so.
class SpinCueTest : public GameScenesTest {
protected:
    GameController* race = nullptr;
    GameObject* bike = nullptr;
    BikePhysics* physics = nullptr;
    SpinChecker* spins = nullptr;
    SpinCue* cue = nullptr;

    void LoadRace() {
        Load("Game");
        race = Find<GameController>();
        ASSERT_NE(race, nullptr);
        ASSERT_TRUE(StepUntil([&] { return race->IsBikesSetUp(); }, 5));
        bike = race->Player();
        ASSERT_NE(bike, nullptr);
        physics = bike->GetComponent<BikePhysics>();
        spins = bike->GetComponent<SpinChecker>();
        cue = bike->GetComponent<SpinCue>();
        ASSERT_TRUE(physics && spins && cue);
    }
};

TEST_F(SpinCueTest, TheRingSpinsTheCueSaysLetGoAndTheTurnIsCountedAndLanded) {
    LoadRace();
    // The key stays down through all the waits below until ReleaseKey().
    input.PressKey(Key::Space);
    StepFrames(1);
    ASSERT_TRUE(StepUntil([&] { return !physics->IsGrounded(); }, 30)) << "a jump";
    EXPECT_FALSE(cue->IsRingShown()) << "not before the rider can spin";
    ASSERT_TRUE(StepUntil([&] { return cue->IsRingShown(); }, 1)) << "the ring while the bike is turned";
    ASSERT_TRUE(StepUntil([&] { return cue->IsLetGoShown(); }, 3)) << "a let-go moment";
    EXPECT_FALSE(cue->IsRingShown()) << "the ring gives way to the let-go ring";
    // Letting go 0.2 s after the cue appears must still land the turn, so the cue has to leave
    // that much room.
    StepSeconds(0.2f);
    input.ReleaseKey(Key::Space);
    int turns = 0;
    StepUntil([&] {
        // Keeps the highest count seen on the way down, so a counter that falls back at landing
        // does not hide the turn.
        turns = std::max(turns, spins->Spins());
        return physics->IsGrounded();
    }, 3);
    EXPECT_GE(turns, 1);
    EXPECT_FALSE(physics->IsCrashed());
    EXPECT_FALSE(cue->IsLetGoShown() || cue->IsRingShown() || cue->IsCountShown()) << "all gone on the ground";
}

// Only the player is taught: a bot's bike carries no cue that shows.
TEST_F(SpinCueTest, BotsShowNoCue) {
    LoadRace();
    StepSeconds(20);
    for (const Ref<GameObject>& other : race->Bikes()) {
        if (other.Get() == bike) continue;
        const SpinCue* botCue = other->GetComponent<SpinCue>();
        ASSERT_NE(botCue, nullptr);
        EXPECT_FALSE(botCue->IsEnabled());
    }
}

}  // namespace
