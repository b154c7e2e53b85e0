/*
 * Routes the game's ad requests to the AdBridge on its own object, or answers them itself when
 * isdebug is set. Video queues a request, and RewardVideo, called by the bridge's listener, takes
 * the oldest off and runs its success or failure callback. Outcomes carry no request id, so the
 * queue order is what matches them. Awake makes this the current instance; Start finds or adds the
 * bridge, registers the listener and reads the channel, so real ads work only from then on.
 * Notices, interstitials and simulated ads wait in sequences on unscaled time.
 */
#include "ads/SDK.hpp"

#include "ads/AdBridge.hpp"
#include "ads/AdController.hpp"
#include "ads/DesktopAdBridge.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"

#include <utility>

namespace {

constexpr std::string_view OWNER = "SDK";

Ref<SDK>& CurrentInstance() {
    static Ref<SDK> instance;
    return instance;
}

bool IsNativeChannel(std::string_view channel) { return channel == "1005" || channel == "1007"; }

}  // namespace

SDK* SDK::Instance() { return CurrentInstance().Get(); }

bool SDK::RewardedVideo(std::function<void()> onSuccess, std::function<void()> onFailure) {
    SDK* sdk = Instance();
    if (!sdk) {
        Log::Warn("No ad service in this scene; the rewarded video is not shown.");
        return false;
    }
    return sdk->Video(AReward::ADStructure(std::move(onSuccess), std::move(onFailure), ADtype::Vides));
}

bool SDK::CanShowRewardedVideo() {
    const SDK* sdk = Instance();
    if (!sdk) return false;
    if (sdk->isdebug) return true;
    AdBridge* bridge = sdk->marReceive.Get();
    return bridge && bridge->IsRewardedVideoAvailable();
}

void SDK::Awake() {
    // The newest scene's service wins; an older one still around goes with its object.
    if (SDK* older = Instance(); older && older != this) GetWorld().Destroy(older->Object());
    CurrentInstance() = this;
}

void SDK::Start() {
    isdebug = false;
    isLogin = true;
    // A bridge already on the object is used; the desktop one is added only when there is none.
    AdBridge* bridge = Object().GetComponent<AdBridge>();
    if (!bridge) bridge = &Object().AddComponent<DesktopAdBridge>();
    marReceive = bridge;
    // The listener checks a Ref, so an outcome that comes after this service is gone is dropped
    // instead of reaching a dead object.
    Ref<SDK> self(this);
    bridge->SetAdListener([self](const std::string& code) { if (self) self->RewardVideo(code); }, isdebug, isLogin);
    if (GameObject* panel = Wiring::Required(tips, OWNER, "tips")) panel->SetActive(false);
    channel = bridge->ChannelName();
    if (channel == TEST_CHANNEL) isdebug = true;
}

void SDK::OnDestroy() {
    if (!RewardCallback.empty()) Log::Info("{} rewarded video request(s) dropped with the scene.", RewardCallback.size());
    RewardCallback.clear();
    // A newer service may have taken the place already (see Awake); clearing it then would leave
    // that scene without one.
    if (CurrentInstance().Get() == this) CurrentInstance().Reset();
}

bool SDK::Video(ADData request) {
    if (isdebug) {
        RewardCallback.push_back(std::move(request));
        // The simulated outcome comes inside this call, so the request's callback has run before
        // Video returns.
        RewardVideo(video == Video_::Finish ? "1" : "0");
        return video == Video_::Finish;
    }
    AdBridge* bridge = marReceive.Get();
    if (!bridge || !bridge->IsRewardedVideoAvailable()) {
        AndroidToast(Translations::Get("AD_NOT_AVAILABLE"));
        return false;
    }
    // Queued before the video is shown, since an outcome that finds the queue empty is ignored and
    // would pay nothing.
    RewardCallback.push_back(std::move(request));
    bridge->ShowRewardedVideo();
    return true;
}

void SDK::RewardVideo(const std::string& code) {
    if (RewardCallback.empty()) {
        Log::Warn("A rewarded video outcome \"{}\" came with no request waiting; ignored.", code);
        return;
    }
    // Taken off before its callback runs, so a callback may ask for the next video.
    const ADData request = std::move(RewardCallback.front());
    RewardCallback.pop_front();
    if (code == "0") {
        AndroidToast(Translations::Get("AD_NOT_COMPLETED"));
        AReward::Tapper(request.FailedCallback);
    } else {
        AReward::Tapper(request.SuccesscCallback);
    }
}

void SDK::ShowPanel(const Ref<GameObject>& panel, const char* what) {
    if (GameObject* shown = panel.Get()) shown->SetActive(true);
    Log::Info("Test mode: {} shown.", what);
}

void SDK::Inters() {
    if (isdebug) {
        if (isAd) ShowPanel(inter_, "interstitial");
        return;
    }
    StartSequence(ShowInterstitialLater());
}

// Availability is asked after the delay, not before, because a video may have started or the
// bridge gone in the meantime.
Sequence SDK::ShowInterstitialLater() {
    co_await WaitSecondsUnscaled(INTERSTITIAL_DELAY_SECONDS);
    AdBridge* bridge = marReceive.Get();
    if (bridge && bridge->IsInterstitialAvailable()) bridge->ShowInterstitial();
}

// Outside test mode the result says only whether the code was known: a known one returns HANDLED
// even without a bridge.
int SDK::Banner(const std::string& code) {
    if (isdebug) {
        if (isAd) ShowPanel(banner_, "banner");
        return HANDLED;
    }
    AdBridge* bridge = marReceive.Get();
    if (code == "0" || code == "1") {
        if (bridge) bridge->ShowBanner(code);
    } else if (code == "2") {
        if (bridge) bridge->HideBanner();
    } else {
        return UNKNOWN_CODE;
    }
    return HANDLED;
}

bool SDK::NativeAd(const std::string& funname) {
    // The channel is read in Start; before that it is empty and the call returns false.
    if (!IsNativeChannel(channel)) return false;
    if (isdebug) {
        if (isAd) ShowPanel(native_, "native ad");
        return true;
    }
    AdBridge* bridge = marReceive.Get();
    if (!bridge) return false;
    if (funname == "show") {
        if (!bridge->IsNativeAdAvailable()) return false;
        bridge->ShowNativeAd();
    } else if (funname == "hide") {
        bridge->HideNativeAd();
    } else if (funname == "click") {
        bridge->NativeAdClickCheck();
    } else {
        return false;
    }
    return true;
}

void SDK::AndroidToast(const std::string& info) {
    if (GameObject* panel = Wiring::Required(tips, OWNER, "tips")) {
        panel->SetActive(true);
        if (GameObject* label = panel->FindChild("Text")) {
            if (auto* text = label->GetComponent<Text>()) text->text = info;
        }
    }
    // Each notice stays its full time: a close left over from an earlier one would cut it short.
    StopSequence(toastClose);
    // With notices at 0 and 1 seconds the panel closes at 2.5 seconds, not at 1.5.
    toastClose = StartSequence(CloseToastLater());
    if (!isdebug) {
        if (AdBridge* bridge = marReceive.Get()) bridge->ShowPlatformToast(info);
    }
}

Sequence SDK::CloseToastLater() {
    co_await WaitSecondsUnscaled(TOAST_SECONDS);
    if (GameObject* panel = Wiring::Required(tips, OWNER, "tips")) panel->SetActive(false);
    // Zero stands for no close waiting, so the next notice does not try to stop a finished
    // sequence.
    toastClose = 0;
}

void SDK::StartSimulatedAd() { StartSequence(SimulatedAd()); }

Sequence SDK::SimulatedAd() {
    AdController::OnAdBegin();
    // Unscaled, so the ad ends even while the game's time is paused.
    co_await WaitSecondsUnscaled(AdController::AD_SECONDS);
    AdController::OnAdWatched();
}
