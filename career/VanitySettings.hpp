#pragma once

#include "career/VanityContainer.hpp"
#include "data/VanityItemBike.hpp"
#include "data/VanityItemSpin.hpp"
#include "data/VanityItemTrail.hpp"

#include <array>
#include <memory>
#include <vector>

// The cosmetic catalogue: every bike in catalogue order (by class, then rarity, then as authored)
// with ownership mirrored from the save state, the player's chosen set and the opponents' sets.
// Main thread only.
class VanitySettings {
public:
    static constexpr std::size_t AI_VANITY_SLOTS = 5;
    // Opponents on a normal track; the last slot stays empty.
    static constexpr std::size_t AI_VANITY_FILLED = 4;

    // The catalogue's order: by the class a bike needs, then by rarity, else as authored.
    [[nodiscard]] static bool IsListedBefore(const VanityItemBike& a, const VanityItemBike& b);
    // Loads the catalogue on the first call or when forced (after a reset of progress); the first
    // bike is always owned.
    static const std::vector<std::shared_ptr<VanityItemBike>>& LoadBikes(bool forceReload);
    [[nodiscard]] static bool IsInitialized();

    // Records ownership in the save state and writes it at once.
    static void UnlockBike(VanityItemBike& bike);

    // New random bikes for opponents 0 to 3 (no trail or spin effect), handed to the championship.
    static void CreateRandomAIVanity();
    [[nodiscard]] static const std::array<VanityContainer, AI_VANITY_SLOTS>& GetAIVanity();

    static void UpdatePlayerVanityBike(std::shared_ptr<VanityItemBike> bike);
    static void UpdatePlayerVanityTrail(std::shared_ptr<VanityItemTrail> trail);
    static void UpdatePlayerVanitySpinEffect(std::shared_ptr<VanityItemSpin> spin);
    // Hands the player's set to the championship's racer record.
    static void UpdateVanityContainer();
    [[nodiscard]] static const VanityContainer& GetPlayerVanity();

    // Forgets the catalogue and both sets, and the cached bike list asset.
    static void ResetForTests();
};
