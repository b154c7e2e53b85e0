#pragma once

#include "data/ShopSettingsData.hpp"

// The shop's tuning table, read from "ShopSettingsData" once per run.
class ShopSettings {
public:
    [[nodiscard]] static const ShopSettingsData& Data();
    // The number of engine classes: the length of upgradeBlocks.
    [[nodiscard]] static int TotalUpgradeLevels();
    // A level limited to the table: the last class for anything beyond it, 0 below it.
    [[nodiscard]] static int ClampLevel(int level);
    // Forgets the table; the next use reads the asset again.
    static void ResetForTests();
};
