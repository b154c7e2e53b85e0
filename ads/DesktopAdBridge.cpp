/*
 * Plays the ad service with cards in the game's own window. A rewarded video runs from
 * ShowRewardedVideo through Update, which counts secondsLeft down, to Finish, which reports the
 * outcome; CloseVideo reaches Finish early. Interstitials keep no such state: whether one is
 * showing is read from its card's active flag. Videos and interstitials take the back key while
 * they are up and restart the shared InterstitialPacing wait. Without a listener set, an outcome
 * goes nowhere.
 */
#include "ads/DesktopAdBridge.hpp"

#include "ads/InterstitialPacing.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "base/AndroidBackButton.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr float SPINNER_DEGREES_PER_SECOND = -240;
constexpr float RIDER_BOB_HEIGHT = 10;
constexpr float RIDER_BOB_PER_SECOND = 7;

}  // namespace

std::optional<DesktopAdBridge::Availability> DesktopAdBridge::ParseAvailability(std::string_view name) {
    if (name == "available") return Availability::Available;
    if (name == "unavailable") return Availability::Unavailable;
    if (name == "fail") return Availability::AlwaysFails;
    return std::nullopt;
}

// Read afresh on each call, so a changed setting counts from the next request on. An unknown word
// is logged and treated as available.
DesktopAdBridge::Availability DesktopAdBridge::CurrentAvailability() {
    const std::string stored = SettingsStore::GetString(AVAILABILITY_KEY, "available");
    if (const auto parsed = ParseAvailability(stored)) return *parsed;
    Log::Warn("Setting {} is \"{}\"; videos count as available.", AVAILABILITY_KEY, stored);
    return Availability::Available;
}

void DesktopAdBridge::Awake() {
    // The width laid out in the scene is that of the full bar; it is kept here because
    // ShowProgress overwrites it.
    if (RectTransform* fill = progressFill.Get()) progressWidth = fill->sizeDelta.x;
    SetCardShown(false);
}

void DesktopAdBridge::SetAdListener(Outcome listener, bool, bool) { outcome = std::move(listener); }

std::string DesktopAdBridge::ChannelName() { return SettingsStore::GetString(CHANNEL_KEY, DEFAULT_CHANNEL); }

// A notice broken over lines on screen is one line in the log.
void DesktopAdBridge::ShowPlatformToast(const std::string& text) {
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    Log::Info("Notice: {}", line);
}

// The failing setting still counts as available: the video is accepted and its failure then
// arrives as an outcome.
bool DesktopAdBridge::IsRewardedVideoAvailable() {
    // One video at a time, and none without a card to show it on.
    return card && !isShowing && !IsInterstitialShowing() && CurrentAvailability() != Availability::Unavailable;
}

void DesktopAdBridge::ShowRewardedVideo() {
    // No card, no back key and no restart of the pacing here: isShowing stays false and only the
    // outcome "0" follows.
    if (CurrentAvailability() == Availability::AlwaysFails) {
        StartSequence(ReportFailureNextFrame());
        return;
    }
    isShowing = true;
    secondsLeft = VIDEO_SECONDS;
    backKey.Take();
    if (AndroidBackButton* back = AndroidBackButton::Instance()) back->OnAndroidBackbutton.Add(*this, &DesktopAdBridge::CloseVideo);
    SetCardShown(true);
    ShowProgress();
}

Sequence DesktopAdBridge::ReportFailureNextFrame() {
    // As from a real service: the outcome comes later, never inside the request.
    co_await WaitFrame();
    if (outcome) outcome("0");
}

void DesktopAdBridge::Update() {
    if (!isShowing) return;
    // Unscaled, so the countdown goes on while the game's time is paused.
    const float step = GetTime().unscaledDeltaTime;
    // Held at zero, so a long last frame cannot push the bar past its full width.
    secondsLeft = std::max(0.f, secondsLeft - step);
    ShowProgress();
    if (GameObject* wheel = spinner.Get()) wheel->GetTransform().localRotationDegrees += SPINNER_DEGREES_PER_SECOND * step;
    if (GameObject* bike = rider.Get()) {
        if (auto* rect = bike->GetComponent<RectTransform>()) {
            const float played = VIDEO_SECONDS - secondsLeft;
            // The absolute value makes hops instead of a swing to both sides of zero: up to 10
            // units high, one about every 0.45 seconds (pi / 7).
            rect->anchoredPosition.y = RIDER_BOB_HEIGHT * std::fabs(std::sin(played * RIDER_BOB_PER_SECOND));
        }
    }
    if (secondsLeft <= 0) Finish("1");
}

void DesktopAdBridge::ShowProgress() {
    // Rounded up: 4.2 seconds left reads "5", and "0" appears only at the very end.
    if (Text* text = countdownText.Get()) text->text = std::to_string(static_cast<int>(std::ceil(secondsLeft)));
    if (RectTransform* fill = progressFill.Get()) {
        // With 2 of the 5 seconds left the bar is 1 - 0.4 = 0.6 of its full width.
        fill->sizeDelta.x = progressWidth * (1 - secondsLeft / VIDEO_SECONDS);
    }
}

void DesktopAdBridge::CloseVideo() {
    if (isShowing) Finish("0");
}

// The state, the card and the back key are cleared before the outcome is reported, because the
// listener's callback may ask for the next video at once; with isShowing still true that request
// would be refused.
void DesktopAdBridge::Finish(const char* code) {
    isShowing = false;
    if (InterstitialPacing* pacing = InterstitialPacing::Instance()) pacing->FullWindowAdShown();
    SetCardShown(false);
    backKey.Release();
    if (outcome) outcome(code);
}

bool DesktopAdBridge::IsInterstitialAvailable() {
    const InterstitialPacing* pacing = InterstitialPacing::Instance();
    // Needs Available itself, so unlike a rewarded video an interstitial is refused under the
    // failing setting as well.
    return interstitialCard && !isShowing && !IsInterstitialShowing() && CurrentAvailability() == Availability::Available &&
           pacing && pacing->IsDue();
}

void DesktopAdBridge::ShowInterstitial() {
    GameObject* shown = interstitialCard.Get();
    if (!shown || IsInterstitialShowing()) return;
    shown->SetActive(true);
    if (InterstitialPacing* pacing = InterstitialPacing::Instance()) pacing->FullWindowAdShown();
    backKey.Take();
    if (AndroidBackButton* back = AndroidBackButton::Instance()) {
        back->OnAndroidBackbutton.Add(*this, &DesktopAdBridge::CloseInterstitial);
    }
}

bool DesktopAdBridge::IsInterstitialShowing() const { return interstitialCard && interstitialCard->ActiveSelf(); }

void DesktopAdBridge::CloseInterstitial() {
    if (!IsInterstitialShowing()) return;
    interstitialCard->SetActive(false);
    // The wait was started on showing; starting it again here makes it count from the close,
    // however long the card stayed up.
    if (InterstitialPacing* pacing = InterstitialPacing::Instance()) pacing->FullWindowAdShown();
    if (AndroidBackButton* back = AndroidBackButton::Instance()) {
        back->OnAndroidBackbutton.Remove(*this, &DesktopAdBridge::CloseInterstitial);
    }
    backKey.Release();
}

// The channel shows a banner whenever it has one: here, whenever videos are to be had.
void DesktopAdBridge::ShowBanner(const std::string&) {
    if (GameObject* strip = bannerStrip.Get()) strip->SetActive(CurrentAvailability() == Availability::Available);
}

void DesktopAdBridge::HideBanner() {
    if (GameObject* strip = bannerStrip.Get()) strip->SetActive(false);
}

bool DesktopAdBridge::IsNativeAdAvailable() { return nativeCard && CurrentAvailability() == Availability::Available; }

void DesktopAdBridge::ShowNativeAd() {
    if (GameObject* panel = nativeCard.Get()) panel->SetActive(true);
}

void DesktopAdBridge::HideNativeAd() {
    if (GameObject* panel = nativeCard.Get()) panel->SetActive(false);
}

// A video cut off here reports no outcome.
void DesktopAdBridge::OnDestroy() {
    // Leaving the scene mid-video: its screens are gone, so their handlers are not put back.
    if (isShowing) {
        if (AndroidBackButton* back = AndroidBackButton::Instance()) {
            back->OnAndroidBackbutton.Remove(*this, &DesktopAdBridge::CloseVideo);
        }
    }
    if (IsInterstitialShowing()) {
        if (AndroidBackButton* back = AndroidBackButton::Instance()) {
            back->OnAndroidBackbutton.Remove(*this, &DesktopAdBridge::CloseInterstitial);
        }
    }
    backKey.Drop();
    isShowing = false;
}

void DesktopAdBridge::SetCardShown(bool isShown) {
    if (CanvasGroup* group = card.Get()) {
        group->alpha = isShown ? 1.f : 0.f;
        group->blocksRaycasts = isShown;
    }
    if (Button* swallow = swallowButton.Get()) swallow->interactable = isShown;
}
