/*
 * Exercises the ad service inside loaded game scenes, from the request to the callback that pays
 * or fails. SDKTest mostly swaps in a recording bridge, which notes the calls it gets and lets a
 * test report outcomes by hand. DesktopVideoTest keeps the desktop bridge and steps time instead.
 * In both, a Ledger collects the callbacks in order, so the tests can tell a missing payment from
 * a double or misplaced one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/DesktopAdBridge.hpp"
#include "ads/SDK.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/Text.hpp"
#include "support/GameScenesFixture.hpp"
#include "support/RecordingAdBridge.hpp"

namespace {

// What the callbacks of the requests saw, in order: "success 1", "failure 2".
struct Ledger {
    std::vector<std::string> lines;
    // The callbacks keep a pointer to this ledger, so it must outlive the requests made from it.
    // The number tells which request was answered.
    ADData Request(int number) {
        return AReward::ADStructure([this, number] { lines.push_back("success " + std::to_string(number)); },
                                    [this, number] { lines.push_back("failure " + std::to_string(number)); },
                                    ADtype::Vides);
    }
};

}  // namespace

class SDKTest : public GameScenesTest {
protected:
    void OpenMap(std::string_view channel = DesktopAdBridge::DEFAULT_CHANNEL) {
        // The channel is stored before the scene loads, because the service takes it up from the
        // settings then.
        SettingsStore::SetString(DesktopAdBridge::CHANNEL_KEY, channel);
        SaveSystem::Instance().GetState().TUTORIAL_COMPLETE = true;
        Load("LevelSelect");
        // A fatal assertion leaves just this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(Sdk(), nullptr) << "the map has an ad service";
    }
    // The scene's service talking to a recording bridge instead of the desktop one.
    RecordingAdBridge& UseRecordingBridge() {
        GameObject& object = world->CreateObject("RecordingBridge");
        auto& bridge = object.AddComponent<RecordingAdBridge>();
        Ref<SDK> sdk(Sdk());
        // Codes passed to Report go on to the service's RewardVideo, the way a real outcome would
        // arrive. The Ref covers the service being destroyed with its scene.
        bridge.SetAdListener([sdk](const std::string& code) { if (sdk) sdk->RewardVideo(code); }, false, true);
        // Needs the loaded scene's service, so OpenMap has to come first. From here on the
        // service's calls land in the recorder.
        Sdk()->marReceive = bridge;
        return bridge;
    }
    static SDK* Sdk() { return SDK::Instance(); }
    GameObject& Tips() const { return Object("SDK/TipsCanvas/Tips"); }
    std::string ToastText() const { return Object("SDK/TipsCanvas/Tips/Text").GetComponent<Text>()->text; }
    DesktopAdBridge& Desktop() const { return *Object("SDK").GetComponent<DesktopAdBridge>(); }
};

TEST_F(SDKTest, OutcomesPayTheRequestsInTheOrderTheyWereMade) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    RecordingAdBridge& bridge = UseRecordingBridge();
    Ledger ledger;
    EXPECT_TRUE(Sdk()->Video(ledger.Request(1)));
    EXPECT_TRUE(Sdk()->Video(ledger.Request(2)));
    EXPECT_TRUE(ledger.lines.empty()) << "nothing is paid before an outcome";
    // Outcomes carry no request number, so they settle requests first in, first out: "7" pays
    // request 1 and "0" fails request 2. The 7 also shows that success is not tied to the code
    // "1".
    bridge.Report("7");
    bridge.Report("0");
    EXPECT_EQ(ledger.lines, (std::vector<std::string>{"success 1", "failure 2"}));
    EXPECT_TRUE(Tips().ActiveSelf());
    EXPECT_EQ(ToastText(), Translations::Get("AD_NOT_COMPLETED"));

    // Both requests are settled by now, so this third outcome finds nobody waiting.
    bridge.Report("1");
    EXPECT_EQ(ledger.lines.size(), 2u) << "an outcome with no request waiting is ignored";
    EXPECT_EQ(Sdk()->PendingRequests(), 0u);
}

TEST_F(SDKTest, NoVideoAvailableShowsTheNoticeAndRunsNeitherCallback) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    RecordingAdBridge& bridge = UseRecordingBridge();
    bridge.isVideoAvailable = false;
    Ledger ledger;
    EXPECT_FALSE(Sdk()->Video(ledger.Request(1)));
    // Reported after the refusal to prove that the request was not left in the queue, where this
    // success would have paid it.
    bridge.Report("1");
    EXPECT_TRUE(ledger.lines.empty());
    EXPECT_EQ(ToastText(), Translations::Get("AD_NOT_AVAILABLE"));
    // The exact list shows that the bridge was asked for availability and given the notice, and
    // that no video was started.
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{"video?", "toast " + Translations::Get("AD_NOT_AVAILABLE")}));
}

TEST_F(SDKTest, TestModeSimulatesTheVideoInsideTheCall) {
    struct Case {
        Video_ video;
        bool isStarted;
        std::vector<std::string> paid;
        bool isToastShown;
    };
    // The map is opened anew for each case, so the notice check starts from a fresh scene.
    for (const Case& c : {Case{Video_::Finish, true, {"success 1"}, false}, Case{Video_::fail, false, {"failure 1"}, true}}) {
        ASSERT_NO_FATAL_FAILURE(OpenMap(SDK::TEST_CHANNEL));
        ASSERT_TRUE(Sdk()->isdebug) << "channel 1000 is test mode";
        Sdk()->video = c.video;
        Ledger ledger;
        EXPECT_EQ(Sdk()->Video(ledger.Request(1)), c.isStarted);
        // No time is stepped between the request and this check, so the callback must have run
        // inside the call.
        EXPECT_EQ(ledger.lines, c.paid) << "paid before Video returns";
        EXPECT_EQ(Tips().ActiveSelf(), c.isToastShown);
    }
}

TEST_F(SDKTest, OnlyTheTestChannelSimulatesAds) {
    // "100" and "10000" are a shorter and a longer neighbour of "1000", so a match on part of the
    // name would be caught.
    for (const char* channel : {"1001", "10000", "100", "", "1005"}) {
        ASSERT_NO_FATAL_FAILURE(OpenMap(channel));
        EXPECT_FALSE(Sdk()->isdebug) << "channel \"" << channel << "\"";
        EXPECT_EQ(Sdk()->Channel(), channel);
    }
}

TEST_F(SDKTest, BannerCodesAnswerHandledOrUnknown) {
    struct Case {
        const char* code;
        int answer;
        std::vector<std::string> calls;
    };
    // "10" begins with a known code but is unknown itself, so the whole string has to be compared.
    // Unknown codes must leave the bridge untouched.
    const Case cases[] = {
        {"0", SDK::HANDLED, {"banner 0"}}, {"1", SDK::HANDLED, {"banner 1"}}, {"2", SDK::HANDLED, {"hide banner"}},
        {"3", SDK::UNKNOWN_CODE, {}},      {"", SDK::UNKNOWN_CODE, {}},       {"10", SDK::UNKNOWN_CODE, {}},
    };
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    RecordingAdBridge& bridge = UseRecordingBridge();
    for (const Case& c : cases) {
        // One bridge serves all rows, so its record is emptied before each code.
        bridge.calls.clear();
        EXPECT_EQ(Sdk()->Banner(c.code), c.answer) << "code \"" << c.code << "\"";
        EXPECT_EQ(bridge.calls, c.calls) << "code \"" << c.code << "\"";
    }
}

TEST_F(SDKTest, NativeAdsBelongToTwoChannelsOnly) {
    struct Case {
        const char* channel;
        const char* name;
        bool isAvailable;
        bool answer;
        std::vector<std::string> calls;
    };
    // Channels 1001 and 1008 are turned down without asking the bridge. On 1005 and 1007 "show"
    // asks for availability first, and stops there when there is none; "hide" and "click" go
    // straight through, and an unknown name does nothing.
    const Case cases[] = {
        {"1008", "show", true, false, {}},
        {"1001", "show", true, false, {}},
        {"1005", "show", true, true, {"native?", "native"}},
        {"1007", "show", false, false, {"native?"}},
        {"1007", "hide", true, true, {"hide native"}},
        {"1005", "click", true, true, {"native click"}},
        {"1005", "wave", true, false, {}},
    };
    for (const Case& c : cases) {
        // The channel belongs to the loaded scene's service, so each row loads the map again and
        // needs a new recorder.
        ASSERT_NO_FATAL_FAILURE(OpenMap(c.channel));
        RecordingAdBridge& bridge = UseRecordingBridge();
        bridge.isNativeAvailable = c.isAvailable;
        EXPECT_EQ(Sdk()->NativeAd(c.name), c.answer) << c.channel << " " << c.name;
        EXPECT_EQ(bridge.calls, c.calls) << c.channel << " " << c.name;
    }
}

TEST_F(SDKTest, TestModeShowsTheTestPanelsInPlaceOfAds) {
    ASSERT_NO_FATAL_FAILURE(OpenMap(SDK::TEST_CHANNEL));
    // The same kind of code is unknown on an ordinary channel, where just "0", "1" and "2" are
    // handled.
    EXPECT_EQ(Sdk()->Banner("7"), SDK::HANDLED) << "test mode handles any code";
    EXPECT_TRUE(Object("SDK/AdCanvas/TestBanner").ActiveSelf());
    Sdk()->Inters();
    EXPECT_TRUE(Object("SDK/AdCanvas/TestInterstitial").ActiveSelf());
    // Test mode does not lift the channel rule for native ads, so the panel must stay hidden.
    EXPECT_FALSE(Sdk()->NativeAd("show")) << "not a native-ad channel";
    EXPECT_FALSE(Object("SDK/AdCanvas/TestNative").ActiveSelf());
    Click(Object("SDK/AdCanvas/TestInterstitial/Close"));
    EXPECT_FALSE(Object("SDK/AdCanvas/TestInterstitial").ActiveSelf());
}

// The second notice starts at 1 s. At 1.9 s the first one's 1.5 s are over but the second is still
// due until 2.5 s, and at 2.7 s it must be gone.
TEST_F(SDKTest, EachNoticeStaysItsFullTime) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    Sdk()->AndroidToast("first");
    StepSeconds(1);
    Sdk()->AndroidToast("second");
    StepSeconds(0.9f);
    EXPECT_TRUE(Tips().ActiveSelf()) << "the first notice's close does not cut the second short";
    EXPECT_EQ(ToastText(), "second");
    StepSeconds(0.8f);
    EXPECT_FALSE(Tips().ActiveSelf()) << "gone 1.5 s after the last notice";
}

// Runs requests against the desktop bridge, whose card plays for a set time. The ledger is a
// fixture member, so it also outlives requests still waiting when a test body ends.
class DesktopVideoTest : public SDKTest {
protected:
    Ledger ledger;
    bool Request() {
        // Goes through the static entry point that the game's screens use, not through the service
        // object.
        return SDK::RewardedVideo([this] { ledger.lines.emplace_back("success"); },
                                  [this] { ledger.lines.emplace_back("failure"); });
    }
};

TEST_F(DesktopVideoTest, AVideoWatchedToTheEndPaysOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_TRUE(Request());
    EXPECT_TRUE(Desktop().IsShowing());
    // The refused request writes to the same ledger, so the single "success" at the end also shows
    // that it was not paid.
    EXPECT_FALSE(Request()) << "one video at a time";
    // Stops half a second before the end; the next step of one second then crosses it.
    StepSeconds(DesktopAdBridge::VIDEO_SECONDS - 0.5f);
    EXPECT_TRUE(ledger.lines.empty()) << "not before the five seconds";
    StepSeconds(1);
    EXPECT_EQ(ledger.lines, std::vector<std::string>{"success"});
    EXPECT_FALSE(Desktop().IsShowing());
    // Runs on after the payment to catch a second one.
    StepSeconds(2);
    EXPECT_EQ(ledger.lines.size(), 1u);
}

TEST_F(DesktopVideoTest, AVideoLeftEarlyFailsWithItsNotice) {
    for (const bool isByBackKey : {false, true}) {
        // The ledger is shared by both passes, so the first pass's failure must be cleared.
        ledger.lines.clear();
        ASSERT_NO_FATAL_FAILURE(OpenMap());
        ASSERT_TRUE(Request());
        StepSeconds(2);
        if (isByBackKey) {
            PressKey(Key::Escape);
        } else {
            Click(Object("SDK/AdCanvas/VideoCard/Card/Close"));
        }
        EXPECT_EQ(ledger.lines, std::vector<std::string>{"failure"}) << (isByBackKey ? "back key" : "close button");
        EXPECT_EQ(ToastText(), Translations::Get("AD_NOT_COMPLETED"));
        // Steps past the video's full length, so a timer left running after the early exit would
        // show up as a second line.
        StepSeconds(DesktopAdBridge::VIDEO_SECONDS);
        EXPECT_EQ(ledger.lines.size(), 1u);
    }
}

TEST_F(DesktopVideoTest, TheAvailabilitySettingDecidesWhatAVideoDoes) {
    struct Case {
        const char* setting;
        bool isStarted;
        std::vector<std::string> paid;
        const char* notice;
    };
    // "sometimes" is not a known setting and behaves like "available". A null notice means that
    // the toast text is not checked for that row.
    const Case cases[] = {
        {"unavailable", false, {}, "AD_NOT_AVAILABLE"},
        {"fail", true, {"failure"}, "AD_NOT_COMPLETED"},
        {"available", true, {"success"}, nullptr},
        {"sometimes", true, {"success"}, nullptr},
    };
    for (const Case& c : cases) {
        ledger.lines.clear();
        // Stored before the map opens, so the bridge created with the scene finds it.
        SettingsStore::SetString(DesktopAdBridge::AVAILABILITY_KEY, c.setting);
        ASSERT_NO_FATAL_FAILURE(OpenMap());
        EXPECT_EQ(Request(), c.isStarted) << c.setting;
        // Half a second over the video's length, enough for a started one to reach its outcome.
        StepSeconds(DesktopAdBridge::VIDEO_SECONDS + 0.5f);
        EXPECT_EQ(ledger.lines, c.paid) << c.setting;
        if (c.notice) {
            EXPECT_EQ(ToastText(), Translations::Get(c.notice)) << c.setting;
        }
    }
}

TEST_F(DesktopVideoTest, LeavingTheSceneDropsTheWaitingRequest) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_TRUE(Request());
    StepSeconds(1);
    Load("MainMenu");
    // Time runs past the point where the video would have ended, and the key press below tries the
    // early exit as well; neither may reach the old callbacks.
    StepSeconds(DesktopAdBridge::VIDEO_SECONDS + 1);
    EXPECT_TRUE(ledger.lines.empty()) << "nothing is paid for a video of a scene that is gone";
    EXPECT_EQ(SDK::Instance(), nullptr) << "the menu has no ad service";
    PressKey(Key::Escape);
    EXPECT_TRUE(ledger.lines.empty());
}
