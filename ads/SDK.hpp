#pragma once

#include <deque>
#include <functional>
#include <string>

#include "ads/ADListener.hpp"
#include "ads/AReward.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class AdBridge;
class GameObject;
class Sequence;

// The simulated outcome of a rewarded video in test mode.
enum class Video_ : int { fail = 0, Finish = 1 };

// The game's one door to the channel's ad service, one per scene: rewarded videos paid out
// through the caller's callbacks, interstitials, banners, native ads, and the short notices.
// Outcomes pay the waiting requests strictly in the order they were made; requests still waiting
// when the scene goes are dropped with it and pay nothing. In test mode (channel "1000") every ad
// is simulated here.
class SDK : public Component, public ADListener {
public:
    static constexpr std::string_view TEST_CHANNEL = "1000";
    static constexpr const char* TipsPath = "Tips/Text";
    static constexpr float TOAST_SECONDS = 1.5f;
    static constexpr float INTERSTITIAL_DELAY_SECONDS = 0.8f;
    static constexpr int HANDLED = 100;
    static constexpr int UNKNOWN_CODE = 200;

    bool isdebug = false;
    bool isLogin = true;
    // Test mode shows the test panels.
    bool isAd = true;
    Video_ video = Video_::Finish;
    Ref<GameObject> tips;
    Ref<GameObject> banner_;
    Ref<GameObject> native_;
    Ref<GameObject> inter_;
    Ref<AdBridge> marReceive;

    // The current scene's service, or none.
    [[nodiscard]] static SDK* Instance();
    // The one call a screen makes: asks for a rewarded video, runs `onSuccess` when it was watched
    // to the end and `onFailure` when it was left early. False (a notice shown, neither callback
    // ever run) when no video can be shown, or, in test mode, when the simulated video fails.
    static bool RewardedVideo(std::function<void()> onSuccess, std::function<void()> onFailure = {});
    // Whether a rewarded video asked for now would play (in test mode the simulated one always
    // does): an offer the game puts up on its own is left out when none would.
    [[nodiscard]] static bool CanShowRewardedVideo();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool Video(ADData request);
    void RewardVideo(const std::string& code) override;
    void Inters();
    int Banner(const std::string& code);
    bool NativeAd(const std::string& funname);
    void AndroidToast(const std::string& info);

    [[nodiscard]] size_t PendingRequests() const { return RewardCallback.size(); }
    [[nodiscard]] const std::string& Channel() const { return channel; }

    // OnAdBegin now, OnAdWatched five seconds later (AdController::StartAd).
    void StartSimulatedAd();

private:
    Sequence ShowInterstitialLater();
    Sequence CloseToastLater();
    Sequence SimulatedAd();
    static void ShowPanel(const Ref<GameObject>& panel, const char* what);

    std::deque<ADData> RewardCallback;
    std::string channel;
    SequenceId toastClose = 0;
};
