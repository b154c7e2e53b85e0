/*
 * Puts a rewarded video in front of the reward screen's spin: the button requests the video, and
 * its success callback starts the wheel.
 */
#include "screens/VideoRewardScreen.hpp"

#include "ads/SDK.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/core/Wiring.hpp"

namespace {

constexpr std::string_view OWNER = "VideoRewardScreen";

}  // namespace

void VideoRewardScreen::BindSpinButton() {
    if (Button* button = Wiring::Required(spinButton, OWNER, "spinButton")) {
        // Earlier handlers are dropped, so one press cannot also set off an older binding.
        button->onClick.Clear();
        button->onClick.Add(*this, &VideoRewardScreen::PlayVideoToSpin);
    }
}

void VideoRewardScreen::OnBackWhileWaiting() { Close(); }

void VideoRewardScreen::PlayVideoToSpin() {
    // Without a crate, or while closing, no video is requested.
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
