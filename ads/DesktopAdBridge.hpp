#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ads/AdBridge.hpp"
#include "engine/core/Ref.hpp"
#include "base/BackKeyHold.hpp"

class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Sequence;
class Text;

// The channel's ad service on the desktop: a rewarded video is a full-window card of the game's
// own that counts five seconds down. Watched to the end it reports "1"; closed early (its close
// button or the back key) it reports "0". Whether videos are available is the setting
// "AdVideoAvailability" (the --ads option sets it); the channel is the setting "AdChannel".
// Interstitials, banners and native ads are cards of the game's own too, with no reward: an
// interstitial covers the window until closed, a banner is a strip along the bottom, a native ad a
// panel at the left. With videos unavailable or failing there are none of them either.
class DesktopAdBridge : public AdBridge {
public:
    enum class Availability { Available, Unavailable, AlwaysFails };

    static constexpr std::string_view AVAILABILITY_KEY = "AdVideoAvailability";
    static constexpr std::string_view CHANNEL_KEY = "AdChannel";
    static constexpr std::string_view DEFAULT_CHANNEL = "1001";
    static constexpr float VIDEO_SECONDS = 5;

    // The card's parts; without a card no video is available.
    Ref<CanvasGroup> card;
    Ref<Text> countdownText;
    Ref<RectTransform> progressFill;
    Ref<GameObject> spinner;
    Ref<GameObject> rider;
    // Takes Enter and clicks while the card shows, so nothing behind it is pressed.
    Ref<Button> swallowButton;
    Ref<GameObject> interstitialCard;
    Ref<GameObject> bannerStrip;
    Ref<GameObject> nativeCard;

    // "available", "unavailable" or "fail"; none for anything else.
    [[nodiscard]] static std::optional<Availability> ParseAvailability(std::string_view name);
    [[nodiscard]] static Availability CurrentAvailability();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void SetAdListener(Outcome listener, bool isDebug, bool isLogin) override;
    [[nodiscard]] bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo() override;
    [[nodiscard]] bool IsInterstitialAvailable() override;
    void ShowInterstitial() override;
    void ShowBanner(const std::string& code) override;
    void HideBanner() override;
    [[nodiscard]] bool IsNativeAdAvailable() override;
    void ShowNativeAd() override;
    void HideNativeAd() override;
    void NativeAdClickCheck() override {}
    // The interstitial's close button and the back key.
    void CloseInterstitial();
    [[nodiscard]] bool IsInterstitialShowing() const;
    [[nodiscard]] std::string ChannelName() override;
    void ShowPlatformToast(const std::string& text) override;

    // The close button and the back key: the video ends unwatched.
    void CloseVideo();

    [[nodiscard]] bool IsShowing() const { return isShowing; }
    [[nodiscard]] float SecondsLeft() const { return secondsLeft; }

private:
    void SetCardShown(bool isShown);
    void Finish(const char* code);
    void ShowProgress();
    Sequence ReportFailureNextFrame();

    Outcome outcome;
    bool isShowing = false;
    float secondsLeft = 0;
    float progressWidth = 0;
    // While the card is up only its close answers the back key.
    BackKeyHold backKey;
};
