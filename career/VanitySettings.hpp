#pragma once

#include "base/Services.hpp"
#include "career/VanityContainer.hpp"
#include "data/VanityItemBike.hpp"
#include "data/VanityItemSpin.hpp"
#include "data/VanityItemTrail.hpp"

#include <array>
#include <memory>
#include <vector>

// The cosmetic catalogue: every bike in catalogue order (by class, then rarity, then as authored)
// with ownership mirrored from the save state, the player's chosen set and the opponents' sets.
// One object, made with the game's services (VanitySettings::Instance()). Main thread only.
class VanitySettings : public Service<VanitySettings> {
public:
    static constexpr std::size_t AI_VANITY_SLOTS = 5;
    // Opponents on a normal track; the last slot stays empty.
    static constexpr std::size_t AI_VANITY_FILLED = 4;

    // The catalogue's order: by the class a bike needs, then by rarity, else as authored.
    [[nodiscard]] static bool IsListedBefore(const VanityItemBike& a, const VanityItemBike& b);
    // Loads the catalogue on the first call or when forced (after a reset of progress); the first
    // bike is always owned.
    const std::vector<std::shared_ptr<VanityItemBike>>& LoadBikes(bool forceReload);
    [[nodiscard]] bool IsInitialized() const;

    // Records ownership in the save state and writes it at once.
    void UnlockBike(VanityItemBike& bike);

    // New random bikes for opponents 0 to 3 (no trail or spin effect), handed to the championship.
    void CreateRandomAIVanity();
    [[nodiscard]] const std::array<VanityContainer, AI_VANITY_SLOTS>& GetAIVanity() const;

    void UpdatePlayerVanityBike(std::shared_ptr<VanityItemBike> bike);
    void UpdatePlayerVanityTrail(std::shared_ptr<VanityItemTrail> trail);
    void UpdatePlayerVanitySpinEffect(std::shared_ptr<VanityItemSpin> spin);
    // Hands the player's set to the championship's racer record.
    void UpdateVanityContainer();
    [[nodiscard]] const VanityContainer& GetPlayerVanity() const;

    // Puts the catalogue back as made (no bikes, both sets empty) and forgets the cached bike list asset.
    static void ResetForTests();

private:
    bool m_IsInitialized = false;
    std::vector<std::shared_ptr<VanityItemBike>> m_Bikes;
    std::array<VanityContainer, AI_VANITY_SLOTS> m_AIVanity;
    VanityContainer m_PlayerVanity;
};
