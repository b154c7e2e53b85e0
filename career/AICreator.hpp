#pragma once

#include "career/SaveState.hpp"
#include "data/VanityItemBike.hpp"
#include "data/AIUpgradeData.hpp"
#include "data/LootDropChances.hpp"
#include "career/BikeUpgradeData.hpp"

#include <memory>
#include <vector>

// How strong the opponents of a new track are, and which cosmetic bikes they ride.
class AICreator {
public:
    [[nodiscard]] static const AIUpgradeData& Data();

    // The opponents' modifier for a new track: the class's start value plus one step per track
    // since the class was last raised (track 1 never counts, a finals counts more), never beyond
    // a full bike of the class, then the class's offset.
    [[nodiscard]] static float OpponentStrength(const SaveState& state, bool classJustRaised);
    // The opponents' record for a new track; `classJustRaised` comes from the track's record.
    [[nodiscard]] static BikeUpgradeData GetAIUpgradeData(bool classJustRaised);

    // A bike of a rolled rarity that the current class allows; none when no rarity with tickets
    // has such a bike.
    [[nodiscard]] static std::shared_ptr<VanityItemBike> GetAISkin();
    [[nodiscard]] static std::shared_ptr<VanityItemBike> PickSkin(
        const std::vector<std::shared_ptr<VanityItemBike>>& catalogue,
        const std::vector<LootDropChances::BikeTickets>& weights, int upgradeLevel);

    // The catalogue bikes of a rarity that the level allows, in catalogue order.
    [[nodiscard]] static std::vector<std::shared_ptr<VanityItemBike>> BikesAllowed(
        const std::vector<std::shared_ptr<VanityItemBike>>& catalogue, BikeRarity rarity, int upgradeLevel);

    static void ResetForTests();
};
