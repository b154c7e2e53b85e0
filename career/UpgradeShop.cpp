/*
 * Prices upgrade blocks and class raises and carries out their purchase on a SaveState. BuyBlock
 * and RaiseClass first test whether the purchase is on offer, then take the coins through
 * Wallet::Spend, and only then change the upgrades, so a refusal leaves the state as it was.
 * TryBuyBlock and TryRaiseClass run them on SaveSystem's state and ask for a write afterwards.
 */
#include "career/UpgradeShop.hpp"

#include "career/BikeUpgradeDataHelperMethods.hpp"
#include "career/SaveSystem.hpp"
#include "career/ShopSettings.hpp"
#include "career/Wallet.hpp"

bool UpgradeShop::IsLevelInTable(int level) { return level >= 0 && level < ShopSettings::TotalUpgradeLevels(); }

int UpgradeShop::BlocksAtLevel(int level) {
    return IsLevelInTable(level) ? ShopSettings::Data().upgradeBlocks[static_cast<std::size_t>(level)] : 0;
}

int UpgradeShop::BlockPrice(const SaveState& state, Keys stat) {
    const int level = ShopSettings::ClampLevel(state.BIKE_UPGRADE_LEVEL);
    const ShopSettingsData& shop = ShopSettings::Data();
    const auto at = static_cast<std::size_t>(level);
    const int bought = BikeUpgradeDataHelperMethods::BlocksBought(state, stat, state.BIKE_UPGRADE_LEVEL);
    // With a base cost of 100 and an increase of 50, the third block costs 100 + 2 * 50 = 200.
    return shop.baseCost[at] + bought * shop.prUpgradePriceIncrease[at];
}

bool UpgradeShop::HasRoomForBlock(const SaveState& state, Keys stat) {
    const int level = state.BIKE_UPGRADE_LEVEL;
    return IsLevelInTable(level) && BikeUpgradeDataHelperMethods::BlocksBought(state, stat, level) < BlocksAtLevel(level);
}

bool UpgradeShop::BuyBlock(SaveState& state, Keys stat) {
    if (!HasRoomForBlock(state, stat)) return false;
    if (!Wallet::Spend(state, BlockPrice(state, stat))) return false;
    std::vector<int>& blocks = state.UPGRADE_VALUES[stat];
    const auto at = static_cast<std::size_t>(state.BIKE_UPGRADE_LEVEL);
    // The list may be shorter than the current class needs: with 1 entry at level 2 it grows to 3,
    // the new ones 0.
    if (blocks.size() <= at) blocks.resize(at + 1, 0);
    blocks[at] += 1;
    return true;
}

namespace {

bool AllBarsFull(const SaveState& state, int blocksPerStat) {
    int sum = 0;
    for (SaveState::Keys stat : SaveState::ALL_KEYS) {
        sum += BikeUpgradeDataHelperMethods::BlocksBought(state, stat, state.BIKE_UPGRADE_LEVEL);
    }
    // The bars are compared as one sum: with 5 blocks per stat it takes 20.
    return sum >= 4 * blocksPerStat;
}

}  // namespace

bool UpgradeShop::IsClassRaiseOffered(const SaveState& state) {
    const int level = state.BIKE_UPGRADE_LEVEL;
    // With 3 classes a raise is offered at levels 0 and 1 but not at 2, so RaiseClass cannot step
    // past the table.
    return IsLevelInTable(level) && level + 1 < ShopSettings::TotalUpgradeLevels() &&
           AllBarsFull(state, BlocksAtLevel(level));
}

bool UpgradeShop::IsFullyUpgraded(const SaveState& state) {
    const int level = state.BIKE_UPGRADE_LEVEL;
    return level >= ShopSettings::TotalUpgradeLevels() - 1 &&
           AllBarsFull(state, BlocksAtLevel(ShopSettings::ClampLevel(level)));
}

int UpgradeShop::ClassRaisePrice(const SaveState& state) {
    return ShopSettings::Data().CCUpgradePrice[static_cast<std::size_t>(ShopSettings::ClampLevel(state.BIKE_UPGRADE_LEVEL))];
}

bool UpgradeShop::RaiseClass(SaveState& state) {
    if (!IsClassRaiseOffered(state)) return false;
    // The price is read before the level rises, so it is that of the class being left.
    if (!Wallet::Spend(state, ClassRaisePrice(state))) return false;
    state.BIKE_UPGRADE_LEVEL += 1;
    state.TRACK_AT_CC_UPGRADE = state.LEVELS_UNLOCKED;
    return true;
}

bool UpgradeShop::TryBuyBlock(Keys stat) {
    SaveState& state = SaveSystem::Instance().GetState();
    if (!BuyBlock(state, stat)) return false;
    // BuyBlock has already changed SaveSystem's own state through the reference; this call asks
    // for the write. The return value reports the purchase, not the write.
    SaveSystem::Instance().SetState(state, true);
    return true;
}

bool UpgradeShop::TryRaiseClass() {
    SaveState& state = SaveSystem::Instance().GetState();
    if (!RaiseClass(state)) return false;
    SaveSystem::Instance().SetState(state, true);
    return true;
}

bool UpgradeShop::CanAffordAnUpgrade(const SaveState& state) {
    for (SaveState::Keys stat : SaveState::ALL_KEYS) {
        // Room is tested as well as price, because BlockPrice gives a figure for a full bar too.
        if (HasRoomForBlock(state, stat) && Wallet::CanAfford(state, BlockPrice(state, stat))) return true;
    }
    return IsClassRaiseOffered(state) && Wallet::CanAfford(state, ClassRaisePrice(state));
}
