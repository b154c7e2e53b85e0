/*
 * Builds the sorted bike list from the cached asset, marks each bike owned or not from the save
 * state, and keeps the cosmetic sets of the player and the opponents. Changes to a set are stored
 * here first and then pushed to the LevelController if there is one. Ownership lives in the save
 * state under the bike's name; the flag on the item only mirrors it.
 */
#include "career/VanitySettings.hpp"

#include "career/AICreator.hpp"
#include "career/LevelController.hpp"
#include "career/SaveSystem.hpp"
#include "data/AssetCache.hpp"
#include "data/VanityLoader.hpp"

#include <algorithm>

const std::vector<std::shared_ptr<VanityItemBike>>& VanitySettings::LoadBikes(bool forceReload) {
    if (m_IsInitialized && !forceReload) return m_Bikes;

    // Fresh items, so nothing is new after a reload and ownership is read again from the state.
    m_Bikes.clear();
    for (const VanityItemBike& bike : AssetCache<VanityLoader>::Get().bikes) {
        // Each item is a copy, so unlocking never alters the cached asset. Pointers taken before a
        // forced reload keep the old items, which later unlocks no longer reach.
        m_Bikes.push_back(std::make_shared<VanityItemBike>(bike));
    }
    // The sort must be stable: bikes equal in class and rarity keep their authored order, and the
    // front one is given away below.
    std::stable_sort(m_Bikes.begin(), m_Bikes.end(),
                     [](const auto& a, const auto& b) { return IsListedBefore(*a, *b); });
    const SaveState& state = SaveSystem::Instance().GetState();
    for (const auto& bike : m_Bikes) {
        const auto owned = state.BIKES_UNLOCKED.find(bike->name);
        bike->unlocked = owned != state.BIKES_UNLOCKED.end() && owned->second;
    }
    // Everybody owns the first bike, so there is always one to ride.
    if (!m_Bikes.empty() && !m_Bikes.front()->unlocked) UnlockBike(*m_Bikes.front());
    m_IsInitialized = true;
    return m_Bikes;
}

bool VanitySettings::IsListedBefore(const VanityItemBike& a, const VanityItemBike& b) {
    // Class decides first: a bike for class 1 comes before one for class 2 whatever their
    // rarities.
    if (a.unlockAtCC != b.unlockAtCC) return a.unlockAtCC < b.unlockAtCC;
    return a.rarity < b.rarity;
}

bool VanitySettings::IsInitialized() const { return m_IsInitialized; }

void VanitySettings::UnlockBike(VanityItemBike& bike) {
    SaveState& state = SaveSystem::Instance().GetState();
    state.BIKES_UNLOCKED[bike.name] = true;
    SaveSystem::Instance().SaveStateToDisk();
    // Set whether or not the write succeeded, to match the state in memory.
    bike.unlocked = true;
}

void VanitySettings::CreateRandomAIVanity() {
    for (std::size_t i = 0; i < AI_VANITY_FILLED; ++i) {
        m_AIVanity[i] = VanityContainer{AICreator::GetAISkin(), nullptr, nullptr};
    }
    // Without a championship the new sets simply stay in m_AIVanity.
    if (LevelController* championship = LevelController::Instance()) championship->UpdateAIVanity(m_AIVanity);
}

const std::array<VanityContainer, VanitySettings::AI_VANITY_SLOTS>& VanitySettings::GetAIVanity() const {
    return m_AIVanity;
}

void VanitySettings::UpdatePlayerVanityBike(std::shared_ptr<VanityItemBike> bike) {
    m_PlayerVanity.bike = std::move(bike);
    UpdateVanityContainer();
    // A new player bike also draws new opponent bikes; a new trail or spin effect does not.
    CreateRandomAIVanity();
}

void VanitySettings::UpdatePlayerVanityTrail(std::shared_ptr<VanityItemTrail> trail) {
    m_PlayerVanity.trail = std::move(trail);
    UpdateVanityContainer();
}

void VanitySettings::UpdatePlayerVanitySpinEffect(std::shared_ptr<VanityItemSpin> spin) {
    m_PlayerVanity.spin = std::move(spin);
    UpdateVanityContainer();
}

void VanitySettings::UpdateVanityContainer() {
    if (LevelController* championship = LevelController::Instance()) {
        championship->UpdatePlayerVanity(m_PlayerVanity);
    }
}

const VanityContainer& VanitySettings::GetPlayerVanity() const { return m_PlayerVanity; }

void VanitySettings::ResetForTests() {
    Services::Remake<VanitySettings>();
    AssetCache<VanityLoader>::Reset();
}
