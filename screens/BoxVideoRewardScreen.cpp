/*
 * Swaps the extra-loot button for an OK button that comes after a delay, and hands the crate to
 * the wheel.
 */
#include "screens/BoxVideoRewardScreen.hpp"

#include "engine/core/GameObject.hpp"
#include "screens/LootWheel.hpp"

void BoxVideoRewardScreen::ShowPrizeButtons() {
    if (GameObject* extra = extraLootButton.Get()) extra->SetActive(false);
    ShowOkButtonAfterDelay();
}

void BoxVideoRewardScreen::TurnWheel() {
    if (LootWheel* wheel = lootWheel.Get()) wheel->DonotSpin(*lootCrate);
}
