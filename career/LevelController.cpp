/*
 * Runs the championship: it lays the current track, deals its opponents and applies the result of
 * each race. Awake makes the player's record and the newest track; CreateNewLevel then replaces
 * the track whenever it is called, and LevelOver records a placement, eases the opponents after
 * repeated losses or unlocks the next track. The player's record is shared by every track made,
 * while opponents belong to one track. Names and cosmetic sets are kept between tracks and dealt
 * again to new opponents.
 */
#include "career/LevelController.hpp"

#include "career/AICreator.hpp"
#include "career/BikeUpgradeDataHelperMethods.hpp"
#include "career/GrandPrix.hpp"
#include "career/SaveSystem.hpp"
#include "data/AIUpgradeData.hpp"
#include "data/AssetCache.hpp"
#include "data/CharacterData.hpp"
#include "engine/core/Random.hpp"
#include "base/Localization.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Random keys in [0, 1], then sorted by key: the order the championship deals names and racers in.
template <class T>
void ShuffleByRandomKeys(std::vector<T>& items) {
    // Each item gets its key once, before sorting. Drawing inside the comparison would give the
    // sort an inconsistent order, which std::stable_sort does not allow.
    std::vector<std::pair<float, T>> keyed;
    keyed.reserve(items.size());
    for (T& item : items) keyed.emplace_back(Random::Value(), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < items.size(); ++i) items[i] = std::move(keyed[i].second);
}

// Clamps before the cast, because converting a double outside int's range is undefined. Negative
// lengths become 0 and fractions are cut off.
int ToTrackLength(double length) {
    constexpr double HIGHEST = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(length, 0.0, HIGHEST));
}

}  // namespace

void LevelController::Awake() {
    const SaveState& state = SaveSystem::Instance().GetState();
    playerInfo = std::make_shared<BikeInfo>();
    playerInfo->name = Localization::ShownPlayerName(state.PLAYER_NAME);
    playerInfo->isPlayer = true;
    playerInfo->color = BikeColor::PLAYER_RED;
    BikeUpgradeData upgrades;
    playerInfo->upgradeData = std::make_shared<BikeUpgradeData>(BikeUpgradeDataHelperMethods::LoadUpgrades(upgrades));
    // Comes last, since the new track's racer list takes playerInfo as its first entry.
    CreateNewLevel(state.LEVELS_UNLOCKED);
}

LevelType LevelController::CalculateLevelType(int levelNum) { return LevelTypeOfTrack(levelNum); }

const TrackData& LevelController::Data() { return AssetCache<TrackData>::Get(); }

std::pair<int, int> LevelController::TrackLengthBounds(int levelNum, int upgradeLevel) {
    const TrackData& data = Data();
    // Doubles: a long track at a high class must not overflow on the way.
    const double extra = static_cast<double>(std::max(upgradeLevel, 0)) * data.extraLengthPerCC;
    double minLength = data.baseTrackLength.min + extra;
    double maxLength = data.baseTrackLength.max + extra;
    // Only finals are rounded; normal lengths are truncated by ToTrackLength. With a multiplier of
    // 1.5, a length of 101 gives 151.5 and becomes 152, while 99 gives 148.5 and becomes 148.
    if (CalculateLevelType(levelNum) == LevelType::FINALS) {
        // The default rounding mode rounds halves to the even neighbour.
        minLength = std::nearbyint(minLength * data.finalsMultiplier);
        maxLength = std::nearbyint(maxLength * data.finalsMultiplier);
    }
    return {ToTrackLength(minLength), ToTrackLength(maxLength)};
}

void LevelController::CreateNewLevel(int number) {
    // The player's record first, then the opponents. A class raise not yet raced is carried over.
    const bool isClassJustRaised = currentLevel.isClassJustRaised;
    // Replaces the whole record, so placement, losses and easing start afresh. The class flag has
    // to be read before this and put back before CreateOpponents, which reads both it and the
    // level type from currentLevel.
    currentLevel = TimeTrialLevel(number);
    currentLevel.isClassJustRaised = isClassJustRaised;
    // Slots include the player: 5 slots make 4 opponents, 3 slots make 2.
    const int slots = currentLevel.levelType == LevelType::FINALS ? FINALS_SLOTS : NORMAL_SLOTS;
    for (auto& opponent : CreateOpponents(slots)) currentLevel.raceInfoList.push_back(std::move(opponent));
}

LevelInfo LevelController::TimeTrialLevel(int number) const {
    LevelInfo level;
    level.index = number;
    level.levelType = CalculateLevelType(number);
    std::tie(level.trackMinLength, level.trackMaxLength) = TrackLengthBounds(number, SaveSystem::Instance().GetState().BIKE_UPGRADE_LEVEL);
    level.raceInfoList.push_back(playerInfo);
    return level;
}

std::vector<std::shared_ptr<BikeInfo>> LevelController::CreateOpponents(int slots) {
    LoadNames();
    ShuffleNames();
    BikeUpgradeData base = AICreator::GetAIUpgradeData(currentLevel.isClassJustRaised);
    // Added to the shared base before the loop, so every finals opponent gets the same offset.
    if (currentLevel.levelType == LevelType::FINALS) BikeUpgradeDataHelperMethods::AddOffset(base, AICreator::Data().finalsOffset);
    // Each opponent gets a character of its own, dealt in a new order for every track.
    std::vector<AIUpgradeData::Rival> rivals = AICreator::Data().rivals;
    ShuffleByRandomKeys(rivals);
    std::vector<std::shared_ptr<BikeInfo>> opponents;
    for (int i = 0; i <= slots - 2; ++i) {
        // A fresh copy for each opponent keeps one racer's random loss from carrying over to the
        // next.
        BikeUpgradeData strength = BikeUpgradeDataHelperMethods::Copy(base);
        const auto at = static_cast<std::size_t>(i);
        // The first opponent compares entry 0 with itself and loses nothing. The next three lose a
        // random share of at most 0.05, 0.05 and 0.1; the steps do not add up, as each starts from
        // base. OPPONENT_OFFSETS has four entries, so slots must not exceed 5.
        const auto before = static_cast<std::size_t>(std::max(0, i - 1));
        BikeUpgradeDataHelperMethods::AddOffset(strength, Random::Value() * (OPPONENT_OFFSETS[at] - OPPONENT_OFFSETS[before]));
        RiderStyle rider;
        if (!rivals.empty()) {
            // Wraps around, so characters repeat when there are fewer of them than opponents.
            const AIUpgradeData::Rival& rival = rivals[at % rivals.size()];
            strength.maxSpeedModifier += rival.groundOffset;
            strength.accModifier += rival.groundOffset;
            // Both fields of a pair get the same offset. EaseAfterLoss later passes these records
            // to AddOffset, which would flatten a pair that differed.
            strength.spinAccelerationModifier += rival.airOffset;
            strength.spinMaxVelocity += rival.airOffset;
            strength.boostSpeedModifier += rival.airOffset;
            strength.boostTimeModifier += rival.airOffset;
            rider = rival.style;
        }
        auto opponent = std::make_shared<BikeInfo>(std::make_shared<BikeUpgradeData>(strength));
        opponent->rider = rider;
        opponent->name = randomNames[at % randomNames.size()];
        if (aiVanity) opponent->vanity = (*aiVanity)[at];
        opponents.push_back(std::move(opponent));
    }
    // Until here the list position decided the strength step; shuffling breaks that link. Name,
    // rider and cosmetics are already set and move with their record.
    ShuffleByRandomKeys(opponents);
    return opponents;
}

// Loaded once and kept; later calls only reshuffle the same list.
void LevelController::LoadNames() {
    if (randomNames.empty()) randomNames = AssetCache<CharacterData>::Get().CharacterNames();
}

void LevelController::ShuffleNames() { ShuffleByRandomKeys(randomNames); }

LevelInfo& LevelController::GetCurrentLevel() { return currentLevel; }

const std::vector<std::shared_ptr<BikeInfo>>& LevelController::GetAIInfoForRace() const {
    return currentLevel.raceInfoList;
}

const std::shared_ptr<BikeInfo>& LevelController::GetPlayerInfo() const { return playerInfo; }

void LevelController::LevelOver(int playerPlacement) {
    // Keeps the best placement, whereas the loss count below goes by this race alone. Losing a
    // rerun of a won track therefore still counts as a loss.
    currentLevel.playerPlacement = std::min(currentLevel.playerPlacement, playerPlacement);
    currentLevel.isClassJustRaised = false;
    if (playerPlacement == 1) {
        currentLevel.lossesInARow = 0;
    } else {
        EaseAfterLoss();
    }
    // Tests the best placement, so a loss after a win also gets past this line; the index check
    // below then stops it, because the win has already moved LEVELS_UNLOCKED on.
    if (currentLevel.playerPlacement != 1) return;
    SaveState& state = SaveSystem::Instance().GetState();
    // Only a win on the newest track moves the championship on; winning it again changes nothing.
    if (currentLevel.index != state.LEVELS_UNLOCKED) return;
    // The last track stays the newest: there is none after it to unlock.
    if (state.LEVELS_UNLOCKED >= GrandPrix::LAST_TRACK) return;
    state.LEVELS_UNLOCKED += 1;
    SaveSystem::Instance().SetState(state, true);
    // Set only when this win unlocked a track. The won track stays current until CreateNewLevel is
    // called.
    currentLevel.completed = true;
}

void LevelController::EaseAfterLoss() {
    const AIUpgradeData& ai = AICreator::Data();
    ++currentLevel.lossesInARow;
    if (currentLevel.lossesInARow < ai.easeAfterLosses) return;
    // Caps the total given up on this track. With easeAfterLosses 3, easePerLoss 0.02 and easeMax
    // 0.05, losses 3 and 4 take 0.02 each, loss 5 takes the remaining 0.01 and later ones nothing.
    // A win resets the run of losses but not easedBy.
    const float ease = std::min(ai.easePerLoss, ai.easeMax - currentLevel.easedBy);
    if (ease <= 0) return;
    currentLevel.easedBy += ease;
    // New records for the next race: the bikes still on the track share the old ones, and must
    // not slow down in the race the player has just lost.
    for (const auto& racer : currentLevel.raceInfoList) {
        if (racer->isPlayer || !racer->upgradeData) continue;
        BikeUpgradeData eased = *racer->upgradeData;
        racer->upgradeData = std::make_shared<BikeUpgradeData>(BikeUpgradeDataHelperMethods::AddOffset(eased, -ease));
    }
}

// Changes no opponent now; CreateNewLevel reads the flag, and LevelOver clears it if a race ends
// first.
void LevelController::OnClassRaised() { currentLevel.isClassJustRaised = true; }

void LevelController::UpdatePlayerName(const std::string& name) {
    SaveState& state = SaveSystem::Instance().GetState();
    state.PLAYER_NAME = name;
    SaveSystem::Instance().SetState(state, false);
    playerInfo->name = Localization::ShownPlayerName(name);
}

void LevelController::UpdateOpponentNames() {
    LoadNames();
    ShuffleNames();
    // Counts opponents only, so skipping the player does not use up a name.
    std::size_t next = 0;
    for (const auto& racer : currentLevel.raceInfoList) {
        if (racer->isPlayer) continue;
        racer->name = randomNames[next++ % randomNames.size()];
    }
}

void LevelController::UpdateAIVanity(const std::array<VanityContainer, 5>& vanity) {
    // Kept as well as applied, so that CreateOpponents can dress the opponents of later tracks.
    aiVanity = vanity;
    std::size_t next = 0;
    for (const auto& racer : currentLevel.raceInfoList) {
        if (racer->isPlayer) continue;
        racer->vanity = vanity[next++ % vanity.size()];
    }
}

void LevelController::UpdatePlayerVanity(const VanityContainer& container) {
    // Before Awake there is no player record, and the set is dropped.
    if (playerInfo) playerInfo->vanity = container;
}


// Drops the cached assets only; an existing controller keeps its track and the names it has
// loaded.
void LevelController::ResetForTests() {
    AssetCache<TrackData>::Reset();
    AssetCache<CharacterData>::Reset();
}
