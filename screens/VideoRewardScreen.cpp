/*
 * Puts a rewarded video between the spin button and the wheel: the button leads to
 * PlayVideoToSpin, and only the video's success callback calls Spin.
 */
#include "screens/VideoRewardScreen.hpp"

#include "ads/SDK.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"

void VideoRewardScreen::BindSpinButton() {
    if (Button* button = spinButton.Get()) {
        // Clearing first drops listeners bound earlier, which could otherwise turn the wheel
        // without a video.
        button->onClick.Clear();
        button->onClick.Add(*this, &VideoRewardScreen::PlayVideoToSpin);
    }
}

void VideoRewardScreen::OnBackWhileWaiting() { Close(); }

void VideoRewardScreen::PlayVideoToSpin() {
    if (!lootCrate || IsClosing()) return;
    Ref<VideoRewardScreen> self(this);
    SDK::RewardedVideo([self] {
        // The player may have left while the video played.
        if (self && self->Object().ActiveSelf() && !self->IsClosing()) self->Spin();
    });
}

void VideoRewardScreen::OnExtraLootWatched() {
    OnAdWatched();
    SpinWioutAnimate();
}
