/*
 * Checks how long the game's services live and what happens without them. StartServices makes them
 * as roots of the world's persistent scene, and the root names and the addresses behind Instance()
 * show whether scene loads or a second start replaced one. Using a service before that start ends
 * the process with a message that names it. The plain services, such as the wallet and the save,
 * are renewed by GameServices::ResetForTests instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundManager.hpp"
#include "career/LevelController.hpp"
#include "career/SaveSystem.hpp"
#include "career/VanitySettings.hpp"
#include "career/Wallet.hpp"
#include "scenes/GameServices.hpp"
#include "base/AndroidBackButton.hpp"
#include "base/FontManager.hpp"
#include "base/SceneChanger.hpp"
#include "support/GameScenesFixture.hpp"

class GameServicesTest : public GameScenesTest {
protected:
    // The names come in root order, so one comparison checks presence, order and duplicates
    // together.
    [[nodiscard]] std::vector<std::string> Kept() const {
        std::vector<std::string> names;
        for (const auto& root : world->PersistentScene().Roots()) names.push_back(root->Name());
        return names;
    }
};

// Made once, in one fixed order, in the scene that outlives the others; a second start makes
// nothing, and every scene finds the same ones.
TEST_F(GameServicesTest, TheServicesAreMadeOnceInTheirOrderAndOutliveEveryScene) {
    EXPECT_TRUE(Kept().empty());
    SaveState& state = SaveSystem::Instance().GetState();
    // The level goes into the save before the start because LevelController takes its current
    // level from the save as it is made; set later, the 5 would not be seen.
    state.LEVELS_UNLOCKED = 5;
    SaveSystem::Instance().SetState(state, true);
    StartServices();
    const std::vector<std::string> order = {"FontManager (Service)", "SoundManager (Service)",
                                            "AndroidBackButton (Service)", "SceneChanger",
                                            "LevelController (Service)", "InterstitialPacing (Service)"};
    EXPECT_EQ(Kept(), order);
    EXPECT_EQ(LevelController::Instance()->GetCurrentLevel().index, 5) << "the championship reads the save as made";
    StartServices();
    EXPECT_EQ(Kept(), order);

    // Addresses are kept because equal names alone would not notice a service destroyed and made
    // again.
    const auto* fonts = FontManager::Instance();
    const auto* sound = SoundManager::Instance();
    const auto* back = AndroidBackButton::Instance();
    const auto* changer = SceneChanger::Instance();
    const auto* championship = LevelController::Instance();
    for (const char* scene : {"MainMenu", "LevelSelect", "Game", "MainMenu"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        ASSERT_EQ(SceneName(), scene);
        EXPECT_EQ(FontManager::Instance(), fonts);
        EXPECT_EQ(SoundManager::Instance(), sound);
        EXPECT_EQ(AndroidBackButton::Instance(), back);
        EXPECT_EQ(SceneChanger::Instance(), changer) << "a scene makes no changer of its own";
        EXPECT_EQ(LevelController::Instance(), championship);
        EXPECT_EQ(Kept(), order);
    }
}

// A scene built before the services are started is a start-up fault, named as it happens.
TEST_F(GameServicesTest, ASceneLoadedWithoutTheServicesStopsNamingTheFirstOneAskedFor) {
    // The statement of a death test runs in a child process, so the services and scene of this one
    // are untouched for the next check.
    EXPECT_DEATH(
        {
            world->LoadSceneAsync("MainMenu");
            while (world->IsLoadingScene()) world->Step(0);
            StepFrames(2);
        },
        "the service [A-Za-z]+ is used before the game's services were started");
    EXPECT_DEATH(static_cast<void>(LevelController::Instance()), "LevelController");
}

// The one reset drops the plain services and makes them afresh: nothing a run kept in them is left.
TEST_F(GameServicesTest, TheResetLeavesNothingARunKeptInThePlainServices) {
    Wallet::Instance().BankAward(12);
    SaveSystem::Instance().HoldWrites();
    static_cast<void>(VanitySettings::Instance().LoadBikes(false));
    // These two checks prove the state was really dirty; without them the checks after the reset
    // could pass on services that had kept nothing.
    ASSERT_EQ(Wallet::Instance().PendingAward(), 12);
    ASSERT_TRUE(SaveSystem::Instance().IsLoadedFromDisk());

    GameServices::ResetForTests();
    EXPECT_EQ(Wallet::Instance().PendingAward(), 0);
    EXPECT_FALSE(SaveSystem::Instance().AreWritesHeld());
    EXPECT_FALSE(SaveSystem::Instance().IsLoadedFromDisk());
    EXPECT_FALSE(VanitySettings::Instance().IsInitialized());
}
