#pragma once

#include "career/AICreator.hpp"
#include "career/LevelController.hpp"
#include "career/LootCrate.hpp"
#include "career/SaveSystem.hpp"
#include "career/ShopSettings.hpp"
#include "career/VanitySettings.hpp"
#include "data/AssetCache.hpp"
#include "data/FeedbackData.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/DataAssets.hpp"
#include "engine/platform/DataFolder.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "engine/platform/Translations.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

// Small tuning tables of round numbers, apart from the authored ones so that retuning the game
// does not move the tests. Three classes: 4, 5 and 2 blocks.
inline constexpr std::string_view TEST_SHOP = R"({
    "upgradeBlocks":          [4,    5,    2],
    "baseCost":               [100,  200,  300],
    "prUpgradePriceIncrease": [25,   50,   0],
    "CCUpgradePrice":         [1000, 2000, 0],
    "upgradeWidth":           [0.2,  0.3,  0.1],
    "ccPenalty":              [0.05, 0.1,  0],
    "ccCoinMultiplier": 0.5,
    "videoCoinFactor": 3
})";
inline constexpr std::string_view TEST_AI = R"({
    "aiUpgradesPerTrack": [4,     8,    4],
    "aiUpgradeOffset":    [-0.05, 0.02, 0],
    "finalsUpgradeModifier": 2
})";
inline constexpr std::string_view TEST_TRACKS = R"({
    "baseTrackLength": {"min": 1001, "max": 2003},
    "extraLengthPerCC": 100,
    "extraFlatTerrainPerCC": 0.5,
    "finalsMultiplier": 1.5
})";
inline constexpr std::string_view TEST_NAMES = R"({"_characterNames": ["Ann", "Bo", "Cy", "Di", "Ed", "Flo"]})";

// Every test gets its own assets folder and data folder, and every cache of the career starts empty.
class CareerTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataFolder::SetOverride(temp / "data");
        DataAssets::SetRoot(temp / "assets");
        ResetCaches();
        WriteAsset("ShopSettingsData", TEST_SHOP);
        WriteAsset("AIUpgradeData", TEST_AI);
        WriteAsset("TrackData", TEST_TRACKS);
        WriteAsset("CharacterData", TEST_NAMES);
    }
    void TearDown() override {
        world.reset();
        ResetCaches();
        DataAssets::SetRoot({});
        DataFolder::ClearOverride();
    }

    void WriteAsset(const std::string& name, std::string_view json) const {
        temp.Write("assets/data/" + name + ".json", json);
    }
    // A world for the championship's single instance, made when a test needs one.
    void MakeWorld() { world = std::make_unique<World>(); }
    // The championship as the game's start makes it, on the save as it is then; one per world.
    LevelController& Championship() {
        if (!world) MakeWorld();
        if (auto* made = world->FindObjectOfType<LevelController>()) return *made;
        return world->CreateObject("LevelController").AddComponent<LevelController>();
    }

    static SaveState& State() { return SaveSystem::Instance().GetState(); }
    // What the save file holds now, read as a fresh start of the game would.
    static SaveState StateOnDisk() {
        SaveSystem::ResetForTests();
        return SaveSystem::Instance().GetState();
    }

    static void ResetCaches() {
        DataAssets::ClearCache();
        ShopSettings::ResetForTests();
        AICreator::ResetForTests();
        LootCrate::ResetForTests();
        VanitySettings::ResetForTests();
        LevelController::ResetForTests();
        AssetCache<FeedbackData>::Reset();
        SaveSystem::ResetForTests();
        SettingsStore::ResetForTests();
        Translations::ResetForTests();
        Log::ClearRecent();
    }

    TempFolder temp;
    std::unique_ptr<World> world;
};
