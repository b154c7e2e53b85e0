#pragma once

#include "career/SaveState.hpp"
#include "career/BikeUpgradeData.hpp"

// Rules that turn stats into the seven modifiers of a racer.
class BikeUpgradeDataHelperMethods {
public:
    // Acceleration comes first. Spin sets both spin modifiers, boost both boost modifiers.
    static BikeUpgradeData& ApplyValues(BikeUpgradeData& data, float accel, float speed, float spin, float boost);
    // All six stat modifiers at `value`; the landing penalty stays 1.
    [[nodiscard]] static BikeUpgradeData CreateDataWithValue(float value);
    // The six stat modifiers; the landing penalty is reset to 1, not copied.
    [[nodiscard]] static BikeUpgradeData Copy(const BikeUpgradeData& bikeData);
    static BikeUpgradeData& AddOffset(BikeUpgradeData& data, float offset);

    // A stat's modifier with no blocks bought at that level: 0.8 at level 0, then what every class
    // below added (its width less its penalty). Levels beyond the table count as the last.
    [[nodiscard]] static float GetStartValueAtLevel(int upgradeLevel);

    // Fills `data` from the blocks the player bought at the current class.
    static BikeUpgradeData& LoadUpgrades(BikeUpgradeData& data);
    static BikeUpgradeData& LoadUpgrades(BikeUpgradeData& data, const SaveState& state);
    // One stat's modifier from the saved blocks.
    [[nodiscard]] static float StatValue(const SaveState& state, SaveState::Keys stat);

    // Blocks of a stat bought at a level; 0 for a level the save file has no entry for.
    [[nodiscard]] static int BlocksBought(const SaveState& state, SaveState::Keys stat, int level);

    static constexpr float START_VALUE = 0.8f;
};
