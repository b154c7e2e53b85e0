/*
 * Shows a reward crate's prize without a spin: TurnWheel hands the crate to DonotSpin, and
 * ShowPrizeButtons hides the extra-loot button and leaves OK to the delayed call.
 */
#include "screens/BoxVideoRewardScreen.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Wiring.hpp"
#include "screens/LootWheel.hpp"

namespace {

constexpr std::string_view OWNER = "BoxVideoRewardScreen";

}  // namespace

void BoxVideoRewardScreen::ShowPrizeButtons() {
    if (GameObject* extra = extraLootButton.Get()) extra->SetActive(false);
    ShowOkButtonAfterDelay();
}

// lootCrate must be set before this runs.
void BoxVideoRewardScreen::TurnWheel() {
    if (LootWheel* wheel = Wiring::Required(lootWheel, OWNER, "lootWheel")) wheel->DonotSpin(*lootCrate);
}
