#include "career/VanitySettings.hpp"

#include "career/AICreator.hpp"
#include "career/LevelController.hpp"
#include "career/SaveSystem.hpp"
#include "data/AssetCache.hpp"
#include "data/VanityLoader.hpp"

#include <algorithm>

namespace {

struct Catalogue {
    bool initialized = false;
    std::vector<std::shared_ptr<VanityItemBike>> bikes;
    std::array<VanityContainer, VanitySettings::AI_VANITY_SLOTS> aiVanity;
    VanityContainer playerVanity;
};

Catalogue& TheCatalogue() {
    static Catalogue catalogue;
    return catalogue;
}

}  // namespace

const std::vector<std::shared_ptr<VanityItemBike>>& VanitySettings::LoadBikes(bool forceReload) {
    Catalogue& catalogue = TheCatalogue();
    if (catalogue.initialized && !forceReload) return catalogue.bikes;

    // Fresh items, so nothing is new after a reload and ownership is read again from the state.
    catalogue.bikes.clear();
    for (const VanityItemBike& bike : AssetCache<VanityLoader>::Get().bikes) {
        catalogue.bikes.push_back(std::make_shared<VanityItemBike>(bike));
    }
    std::stable_sort(catalogue.bikes.begin(), catalogue.bikes.end(),
                     [](const auto& a, const auto& b) { return IsListedBefore(*a, *b); });
    const SaveState& state = SaveSystem::GetState();
    for (const auto& bike : catalogue.bikes) {
        const auto owned = state.BIKES_UNLOCKED.find(bike->name);
        bike->unlocked = owned != state.BIKES_UNLOCKED.end() && owned->second;
    }
    // Everybody owns the first bike, so there is always one to ride.
    if (!catalogue.bikes.empty() && !catalogue.bikes.front()->unlocked) UnlockBike(*catalogue.bikes.front());
    catalogue.initialized = true;
    return catalogue.bikes;
}

bool VanitySettings::IsListedBefore(const VanityItemBike& a, const VanityItemBike& b) {
    if (a.unlockAtCC != b.unlockAtCC) return a.unlockAtCC < b.unlockAtCC;
    return a.rarity < b.rarity;
}

bool VanitySettings::IsInitialized() { return TheCatalogue().initialized; }

void VanitySettings::UnlockBike(VanityItemBike& bike) {
    SaveState& state = SaveSystem::GetState();
    state.BIKES_UNLOCKED[bike.name] = true;
    SaveSystem::SaveStateToDisk();
    bike.unlocked = true;
}

void VanitySettings::CreateRandomAIVanity() {
    Catalogue& catalogue = TheCatalogue();
    for (std::size_t i = 0; i < AI_VANITY_FILLED; ++i) {
        catalogue.aiVanity[i] = VanityContainer{AICreator::GetAISkin(), nullptr, nullptr};
    }
    if (LevelController* championship = LevelController::Instance()) championship->UpdateAIVanity(catalogue.aiVanity);
}

const std::array<VanityContainer, VanitySettings::AI_VANITY_SLOTS>& VanitySettings::GetAIVanity() {
    return TheCatalogue().aiVanity;
}

void VanitySettings::UpdatePlayerVanityBike(std::shared_ptr<VanityItemBike> bike) {
    TheCatalogue().playerVanity.bike = std::move(bike);
    UpdateVanityContainer();
    CreateRandomAIVanity();
}

void VanitySettings::UpdatePlayerVanityTrail(std::shared_ptr<VanityItemTrail> trail) {
    TheCatalogue().playerVanity.trail = std::move(trail);
    UpdateVanityContainer();
}

void VanitySettings::UpdatePlayerVanitySpinEffect(std::shared_ptr<VanityItemSpin> spin) {
    TheCatalogue().playerVanity.spin = std::move(spin);
    UpdateVanityContainer();
}

void VanitySettings::UpdateVanityContainer() {
    if (LevelController* championship = LevelController::Instance()) {
        championship->UpdatePlayerVanity(TheCatalogue().playerVanity);
    }
}

const VanityContainer& VanitySettings::GetPlayerVanity() { return TheCatalogue().playerVanity; }

void VanitySettings::ResetForTests() {
    TheCatalogue() = Catalogue{};
    AssetCache<VanityLoader>::Reset();
}
