#pragma once

#include "screens/RewardScreen.hpp"

// The prize of the reward box, paid for by the video already watched: the crate's prize shows at
// once (the race HUD calls SpinWioutAnimate right after AwardLootCrate), without a turn of the
// wheel and without a re-roll; OK comes a second later.
class BoxVideoRewardScreen : public RewardScreen {
protected:
    void BindSpinButton() override {}
    void ShowPrizeButtons() override;
    void TurnWheel() override;
};
