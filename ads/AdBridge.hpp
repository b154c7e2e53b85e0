#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.hpp"

// The connection to the channel's ad service, on the ad service's own object. The desktop build
// has a local stand-in; tests put a recording one in its place. Outcomes of rewarded videos are
// reported later, on the main thread, to the listener the service registers.
class AdBridge : public Component {
public:
    using Outcome = std::function<void(const std::string& code)>;

    // Who hears the outcomes, and the flags the service starts with.
    virtual void SetAdListener(Outcome listener, bool isDebug, bool isLogin) = 0;
    [[nodiscard]] virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;
    [[nodiscard]] virtual bool IsInterstitialAvailable() = 0;
    virtual void ShowInterstitial() = 0;
    // "0" or "1", passed on as the channel's service wants it.
    virtual void ShowBanner(const std::string& code) = 0;
    virtual void HideBanner() = 0;
    [[nodiscard]] virtual bool IsNativeAdAvailable() = 0;
    virtual void ShowNativeAd() = 0;
    virtual void HideNativeAd() = 0;
    virtual void NativeAdClickCheck() = 0;
    // A number as text; "1000" is the test channel.
    [[nodiscard]] virtual std::string ChannelName() = 0;
    // The device's own notice, where it has one.
    virtual void ShowPlatformToast(const std::string& text) = 0;
};
