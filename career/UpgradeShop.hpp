#pragma once

#include "career/SaveState.hpp"

// The prices and limits of upgrade blocks and class raises. The garage buys through the Try
// operations, which change the saved state and write it; the plain ones work on any state, which
// the economy check uses to play a career out without touching the disk.
class UpgradeShop {
public:
    using Keys = SaveState::Keys;

    // Price of the next block of a stat at the current class.
    [[nodiscard]] static int BlockPrice(const SaveState& state, Keys stat);
    // The stat's bar at the current class is not full yet.
    [[nodiscard]] static bool HasRoomForBlock(const SaveState& state, Keys stat);
    // Buys one block if there is room and coins enough; false, changing nothing, otherwise.
    static bool BuyBlock(SaveState& state, Keys stat);

    // All four bars are full and a higher class exists.
    [[nodiscard]] static bool IsClassRaiseOffered(const SaveState& state);
    // All four bars are full at the last class.
    [[nodiscard]] static bool IsFullyUpgraded(const SaveState& state);
    [[nodiscard]] static int ClassRaisePrice(const SaveState& state);
    // Raises the class if offered and affordable; false, changing nothing, otherwise.
    static bool RaiseClass(SaveState& state);

    // The same on the saved state: a purchase is written at once; a raise also tells the opponent
    // model that the class has just gone up.
    static bool TryBuyBlock(Keys stat);
    static bool TryRaiseClass();

    // Some block or the class raise can be bought with the balance now.
    [[nodiscard]] static bool CanAffordAnUpgrade(const SaveState& state);

private:
    [[nodiscard]] static int BlocksAtLevel(int level);
    [[nodiscard]] static bool IsLevelInTable(int level);
};
