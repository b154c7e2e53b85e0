#pragma once

#include "career/LevelInfo.hpp"
#include "career/SaveState.hpp"
#include "career/VanityContainer.hpp"
#include "data/TrackData.hpp"
#include "career/BikeInfo.hpp"
#include "career/LevelType.hpp"
#include "base/Singleton.hpp"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The championship: the track the next race is run on, its racers, and what a finished race
// changes. One instance lives through all scenes.
class LevelController : public Singleton<LevelController> {
public:
    // Opponent strength lost by position in the making order, as steps between neighbours.
    static constexpr std::array<float, 4> OPPONENT_OFFSETS = {0.f, -0.05f, -0.1f, -0.2f};
    static constexpr int NORMAL_SLOTS = 5;
    static constexpr int FINALS_SLOTS = 3;

    // Makes the player's racer record from the save state and the newest track.
    void Awake() override;

    [[nodiscard]] static LevelType CalculateLevelType(int levelNum);
    // The track length asset, read once per run.
    [[nodiscard]] static const TrackData& Data();
    // The length bounds of a new track at that engine class.
    [[nodiscard]] static std::pair<int, int> TrackLengthBounds(int levelNum, int upgradeLevel);

    // Replaces the current track by a new one with fresh opponents.
    void CreateNewLevel(int number);
    [[nodiscard]] LevelInfo& GetCurrentLevel();
    // Track `number` laid as the championship lays it, with the player alone on it: a time trial.
    [[nodiscard]] LevelInfo TimeTrialLevel(int number) const;
    [[nodiscard]] const std::vector<std::shared_ptr<BikeInfo>>& GetAIInfoForRace() const;
    [[nodiscard]] const std::shared_ptr<BikeInfo>& GetPlayerInfo() const;

    // The player's placement in a finished race; a win on the newest track unlocks the next and saves.
    void LevelOver(int playerPlacement);
    // The garage raised the engine class: the next track made starts its opponents afresh.
    void OnClassRaised();
    // Memory only: the name is written with the next save.
    void UpdatePlayerName(const std::string& name);
    // New names for the current opponents.
    void UpdateOpponentNames();
    void UpdateAIVanity(const std::array<VanityContainer, 5>& vanity);
    void UpdatePlayerVanity(const VanityContainer& container);

    static void ResetForTests();

private:
    [[nodiscard]] std::vector<std::shared_ptr<BikeInfo>> CreateOpponents(int slots);
    // Counts a lost race here and, after a run of them, takes a little off the opponents.
    void EaseAfterLoss();
    void ShuffleNames();
    void LoadNames();

    LevelInfo currentLevel;
    std::shared_ptr<BikeInfo> playerInfo;
    std::optional<std::array<VanityContainer, 5>> aiVanity;
    std::vector<std::string> randomNames;
};
