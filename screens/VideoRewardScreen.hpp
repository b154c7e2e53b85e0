#pragma once

#include "screens/RewardScreen.hpp"

// A crate offered over the race for a video: the spin button asks for a rewarded video and the
// wheel turns only when it was watched; a second video re-rolls the crate once. Leaving before
// the spin (close control or back key) takes nothing.
class VideoRewardScreen : public RewardScreen {
public:
    void PlayVideoToSpin();

protected:
    void BindSpinButton() override;
    void OnBackWhileWaiting() override;
    void OnExtraLootWatched() override;
};
