/*
 * Buys one block per pass and searches again, as each purchase can change prices and room; the
 * class raise is tried only when no stat has room.
 */
#include "GreedyShopper.hpp"

#include "career/UpgradeShop.hpp"

bool SpendGreedily(SaveState& state) {
    bool isRaised = false;
    while (true) {
        SaveState::Keys cheapest = SaveState::Keys::SPEED_UPGRADE;
        // -1 marks that no stat with room was found; on equal prices the earlier key stays.
        int price = -1;
        for (SaveState::Keys stat : SaveState::ALL_KEYS) {
            if (!UpgradeShop::HasRoomForBlock(state, stat)) continue;
            const int statPrice = UpgradeShop::BlockPrice(state, stat);
            if (price < 0 || statPrice < price) {
                price = statPrice;
                cheapest = stat;
            }
        }
        if (price >= 0) {
            if (!UpgradeShop::BuyBlock(state, cheapest)) return isRaised;
            continue;
        }
        if (!UpgradeShop::RaiseClass(state)) return isRaised;
        isRaised = true;
    }
}
