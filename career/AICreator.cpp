#include "career/AICreator.hpp"

#include "career/BikeUpgradeDataHelperMethods.hpp"
#include "career/CCUtil.hpp"
#include "career/LootCrate.hpp"
#include "career/SaveSystem.hpp"
#include "career/ShopSettings.hpp"
#include "career/VanitySettings.hpp"
#include "data/AssetCache.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

#include <algorithm>

namespace {

// Finals among the tracks first..last, both at least 1.
int FinalsBetween(int first, int last) { return last / 3 - (first - 1) / 3; }

}  // namespace

const AIUpgradeData& AICreator::Data() { return AssetCache<AIUpgradeData>::Get(); }

float AICreator::OpponentStrength(const SaveState& state, bool classJustRaised) {
    const ShopSettingsData& shop = ShopSettings::Data();
    const AIUpgradeData& ai = Data();
    const int level = state.BIKE_UPGRADE_LEVEL;
    // A save from a longer table may hold a class beyond this one's: its last class stands in.
    const auto at = static_cast<std::size_t>(ShopSettings::ClampLevel(level));
    const float width = shop.upgradeWidth[at];
    const float start = BikeUpgradeDataHelperMethods::GetStartValueAtLevel(level);
    // A quarter of the per-track blocks goes to each stat.
    const float step = width / static_cast<float>(shop.upgradeBlocks[at]) *
                       (AIUpgradeData::AtLevel(ai.aiUpgradesPerTrack, level) * 0.25f);

    float value = start;
    // Counted rather than walked, so a damaged save with a huge track number costs nothing.
    const int first = std::max({state.TRACK_AT_CC_UPGRADE, 1});
    const int last = state.LEVELS_UNLOCKED;
    if (!classJustRaised && last >= first) {
        const int finals = FinalsBetween(first, last);
        // Track 1 never adds strength: the very first race is always against start-value bikes.
        const int normals = last - first + 1 - finals - (first == 1 ? 1 : 0);
        value += step * (static_cast<float>(normals) + static_cast<float>(finals) * ai.finalsUpgradeModifier);
    }
    const float full = std::max(0.5f, start + width);
    return std::clamp(value, 0.5f, full) + AIUpgradeData::AtLevel(ai.aiUpgradeOffset, level);
}

BikeUpgradeData AICreator::GetAIUpgradeData(bool classJustRaised) {
    return BikeUpgradeDataHelperMethods::CreateDataWithValue(OpponentStrength(SaveSystem::Instance().GetState(), classJustRaised));
}

std::vector<std::shared_ptr<VanityItemBike>> AICreator::BikesAllowed(
    const std::vector<std::shared_ptr<VanityItemBike>>& catalogue, BikeRarity rarity, int upgradeLevel) {
    std::vector<std::shared_ptr<VanityItemBike>> allowed;
    for (const auto& bike : catalogue) {
        if (bike->rarity == rarity && upgradeLevel >= CCUtil::UpgradeLevelOfCC(bike->unlockAtCC)) {
            allowed.push_back(bike);
        }
    }
    return allowed;
}

std::shared_ptr<VanityItemBike> AICreator::PickSkin(const std::vector<std::shared_ptr<VanityItemBike>>& catalogue,
                                                     const std::vector<LootDropChances::BikeTickets>& weights,
                                                     int upgradeLevel) {
    int total = 0;
    bool canFind = false;
    for (const auto& weight : weights) {
        total += weight.tickets;
        if (weight.tickets > 0 && !BikesAllowed(catalogue, weight.rarity, upgradeLevel).empty()) canFind = true;
    }
    // Rolling again until a rarity has bikes would never end if none does.
    if (!canFind) {
        Log::Warn("No cosmetic bike of a rarity with tickets is allowed at level {}; opponents ride without one.",
                  upgradeLevel);
        return nullptr;
    }
    while (true) {
        const int roll = Random::Range(0, total);
        int sum = 0;
        BikeRarity rarity = weights.back().rarity;
        for (const auto& weight : weights) {
            sum += weight.tickets;
            if (sum > roll) {
                rarity = weight.rarity;
                break;
            }
        }
        const auto candidates = BikesAllowed(catalogue, rarity, upgradeLevel);
        if (candidates.empty()) continue;
        // Any candidate, the last one too.
        const int pick = Random::Range(0, static_cast<int>(candidates.size()));
        return candidates[static_cast<std::size_t>(pick)];
    }
}

std::shared_ptr<VanityItemBike> AICreator::GetAISkin() {
    return PickSkin(VanitySettings::Instance().LoadBikes(false), LootCrate::DropChances().bikeTickets,
                    SaveSystem::Instance().GetState().BIKE_UPGRADE_LEVEL);
}

void AICreator::ResetForTests() {
    AssetCache<AIUpgradeData>::Reset();
}
