/*
 * Turns the blocks bought in the shop into the modifiers that scale a bike's tuning. LoadUpgrades
 * asks StatValue for each stat, StatValue adds the bought blocks to the class's start value, and
 * ApplyValues spreads the four results over six fields. Copy and AddOffset derive one racer's
 * record from another.
 */
#include "career/BikeUpgradeDataHelperMethods.hpp"

#include "career/SaveSystem.hpp"
#include "career/ShopSettings.hpp"

#include <algorithm>

BikeUpgradeData& BikeUpgradeDataHelperMethods::ApplyValues(BikeUpgradeData& data, float accel, float speed, float spin,
                                                          float boost) {
    data.maxSpeedModifier = speed;
    data.accModifier = accel;
    data.spinAccelerationModifier = spin;
    data.spinMaxVelocity = spin;
    data.boostSpeedModifier = boost;
    data.boostTimeModifier = boost;
    return data;
}

BikeUpgradeData BikeUpgradeDataHelperMethods::CreateDataWithValue(float value) {
    BikeUpgradeData data;
    ApplyValues(data, value, value, value, value);
    return data;
}

BikeUpgradeData BikeUpgradeDataHelperMethods::Copy(const BikeUpgradeData& bikeData) {
    BikeUpgradeData copy;
    copy.maxSpeedModifier = bikeData.maxSpeedModifier;
    copy.accModifier = bikeData.accModifier;
    copy.spinAccelerationModifier = bikeData.spinAccelerationModifier;
    copy.spinMaxVelocity = bikeData.spinMaxVelocity;
    copy.boostSpeedModifier = bikeData.boostSpeedModifier;
    copy.boostTimeModifier = bikeData.boostTimeModifier;
    return copy;
}

// Reads one field of each pair and writes both, so spinMaxVelocity and boostTimeModifier take
// their partner's value plus the offset. A record whose pairs differ loses that difference here.
BikeUpgradeData& BikeUpgradeDataHelperMethods::AddOffset(BikeUpgradeData& data, float offset) {
    return ApplyValues(data, data.accModifier + offset, data.maxSpeedModifier + offset,
                       data.spinAccelerationModifier + offset, data.boostSpeedModifier + offset);
}

float BikeUpgradeDataHelperMethods::GetStartValueAtLevel(int upgradeLevel) {
    const ShopSettingsData& shop = ShopSettings::Data();
    const int last = static_cast<int>(shop.upgradeWidth.size()) - 1;
    float start = START_VALUE;
    // Stops before the level itself, whose own width is earned block by block. With width 0.3 and
    // penalty 0.1 at level 0, level 1 starts at 0.8 + 0.2 = 1.0, which is 0.1 below a full level 0
    // bike. A negative level gives 0.8.
    for (int i = 0; i < std::min(last, upgradeLevel); ++i) {
        const auto at = static_cast<std::size_t>(i);
        start += shop.upgradeWidth[at] - shop.ccPenalty[at];
    }
    return start;
}

int BikeUpgradeDataHelperMethods::BlocksBought(const SaveState& state, SaveState::Keys stat, int level) {
    const auto found = state.UPGRADE_VALUES.find(stat);
    if (found == state.UPGRADE_VALUES.end() || level < 0) return 0;
    const auto at = static_cast<std::size_t>(level);
    return at < found->second.size() ? found->second[at] : 0;
}

float BikeUpgradeDataHelperMethods::StatValue(const SaveState& state, SaveState::Keys stat) {
    const ShopSettingsData& shop = ShopSettings::Data();
    const int level = ShopSettings::ClampLevel(state.BIKE_UPGRADE_LEVEL);
    const auto at = static_cast<std::size_t>(level);
    // The class's width is split evenly: width 0.2 over 4 blocks makes 0.05 a block, so 3 bought
    // blocks add 0.15 to the start value.
    const float block = shop.upgradeWidth[at] / static_cast<float>(shop.upgradeBlocks[at]);
    // A damaged save may hold more blocks than the class has, or fewer than none.
    const int blocks = std::clamp(BlocksBought(state, stat, level), 0, shop.upgradeBlocks[at]);
    return GetStartValueAtLevel(level) + block * static_cast<float>(blocks);
}

BikeUpgradeData& BikeUpgradeDataHelperMethods::LoadUpgrades(BikeUpgradeData& data, const SaveState& state) {
    using Keys = SaveState::Keys;
    return ApplyValues(data, StatValue(state, Keys::ACCEL_UPGRADE), StatValue(state, Keys::SPEED_UPGRADE),
                       StatValue(state, Keys::SPIN_UPGRADE), StatValue(state, Keys::BOOST_UPGRADE));
}

BikeUpgradeData& BikeUpgradeDataHelperMethods::LoadUpgrades(BikeUpgradeData& data) {
    return LoadUpgrades(data, SaveSystem::Instance().GetState());
}
