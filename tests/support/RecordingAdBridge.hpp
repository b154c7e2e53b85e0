/*
 * Availability questions are answered from fields the test sets, and questions and commands share
 * one list of texts, so their relative order can be checked. Showing an ad reports no outcome by
 * itself; the test must deliver one to the stored listener.
 */
#pragma once

#include <string>
#include <vector>

#include "ads/AdBridge.hpp"

// An ad bridge that says what it is told to and writes down every call; outcomes are reported by
// the test through Report.
class RecordingAdBridge : public AdBridge {
public:
    bool isVideoAvailable = true;
    bool isNativeAvailable = true;
    std::string channel = "1001";
    std::vector<std::string> calls;

    // A code reported before a listener is set is dropped, not kept for later.
    void Report(const std::string& code) const {
        if (outcome) outcome(code);
    }

    // A later listener replaces the earlier one; both flags are ignored and calls gets no entry.
    void SetAdListener(Outcome listener, bool, bool) override { outcome = std::move(listener); }
    bool IsRewardedVideoAvailable() override { return Record("video?", isVideoAvailable); }
    void ShowRewardedVideo() override { calls.emplace_back("video"); }
    // Answers false whatever the test sets, but the question is still noted.
    bool IsInterstitialAvailable() override { return Record("interstitial?", false); }
    void ShowInterstitial() override { calls.emplace_back("interstitial"); }
    void ShowBanner(const std::string& code) override { calls.push_back("banner " + code); }
    void HideBanner() override { calls.emplace_back("hide banner"); }
    bool IsNativeAdAvailable() override { return Record("native?", isNativeAvailable); }
    void ShowNativeAd() override { calls.emplace_back("native"); }
    void HideNativeAd() override { calls.emplace_back("hide native"); }
    void NativeAdClickCheck() override { calls.emplace_back("native click"); }
    std::string ChannelName() override { return channel; }
    void ShowPlatformToast(const std::string& text) override { calls.push_back("toast " + text); }

private:
    // The callers' question mark keeps a query, "video?", apart from the show command, "video".
    bool Record(const char* call, bool answer) {
        calls.emplace_back(call);
        return answer;
    }
    Outcome outcome;
};
