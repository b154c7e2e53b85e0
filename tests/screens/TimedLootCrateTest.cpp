/*
 * Plays the timed crate on the level select map from ready through its question and video to the
 * reward screen and the countdown. The fixture replaces the crate's clock with its own field,
 * which stands still while frames run. A test moves that field by hand and then steps a frame for
 * the crate to notice. The time of the last crate lives in the save state as a stamp, and the
 * tests compare it with the clock to check when a wait starts, ends or starts again.
 */
#include <chrono>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "ads/DesktopAdBridge.hpp"
#include "ads/SDK.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "career/LootCrate.hpp"
#include "career/VanitySettings.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/Text.hpp"
#include "screens/RewardScreen.hpp"
#include "screens/TimedLootCrate.hpp"
#include "support/GameScenesFixture.hpp"
#include "support/TempFolder.hpp"

using namespace std::chrono_literals;

TEST(TimedLootCrateTimeTest, TheCountdownShowsHoursMinutesAndSecondsOfTheDay) {
    struct Case {
        int seconds;
        const char* shown;
    };
    // Whole days drop out: 100000 - 86400 leaves 13600 s, which is 3 h (10800), 46 min (2760) and
    // 40 s. One full day therefore shows as zero.
    const Case cases[] = {
        {28799, "07:59:59"}, {100000, "03:46:40"}, {86400, "00:00:00"}, {59, "00:00:59"}, {3600, "01:00:00"}, {0, "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimedLootCrate::FormatTimeString(c.seconds), c.shown) << c.seconds << " s";
}

class TimedLootCrateTest : public GameScenesTest {
protected:
    // Far enough from the epoch that subtracting a whole wait still gives a positive stamp.
    std::chrono::system_clock::time_point now = TimedLootCrate::EpochStart() + 24h * 5000;

    void SetUp() override {
        GameScenesTest::SetUp();
        VanitySettings::ResetForTests();
        SaveSystem::Instance().GetState().TUTORIAL_COMPLETE = true;
        // The lambda reads the field on each call, so a test changes the time by assigning to it,
        // without setting the clock again.
        TimedLootCrate::SetClockForTests([this] { return now; });
    }
    void TearDown() override {
        // The installed lambda points at this fixture, so it is taken out before the fixture is
        // destroyed.
        TimedLootCrate::SetClockForTests({});
        GameScenesTest::TearDown();
        VanitySettings::ResetForTests();
    }
    // The channel is stored before the scene loads, so it is in place when the map is built. On
    // the default channel here a video counts as watched at once, and TakeTheCrate expects the
    // reward screen right after Watch. DesktopAdBridge::DEFAULT_CHANNEL shows a video card that
    // runs for VIDEO_SECONDS.
    void OpenMap(std::string_view channel = SDK::TEST_CHANNEL) {
        SettingsStore::SetString(DesktopAdBridge::CHANNEL_KEY, channel);
        Load("LevelSelect");
        StepSeconds(1.5f);
    }
    // Looked up on each call, because loading the map again replaces its objects. The result is
    // dereferenced unchecked, so the map must be open.
    TimedLootCrate& Crate() const { return *Object("LevelSelectCanvas/TimedLootCrate").GetComponent<TimedLootCrate>(); }
    RewardScreen& Screen() const { return *Object("LootCanvas/RewardScreen").GetComponent<RewardScreen>(); }
    int Cooldown() const { return LootCrate::DropChances().Cooldown; }
    std::string Countdown() const { return Crate().timeText->text; }
    std::int64_t Stamp() const { return SaveSystem::Instance().GetState().LAST_TIMED_LOOTCRATE_TIMESTAMP; }
    // Takes the ready crate with a watched video and closes its reward screen.
    // The crate asks before its video; Watch is the yes.
    void ClickTheCrateAndWatch() {
        Click(Crate().Object());
        ASSERT_TRUE(Object("MapPopupCanvas/VideoQuestion").ActiveSelf()) << "a question first";
        // Waits until the question's buttons take a press.
        StepSeconds(0.6f);
        Click(Object("MapPopupCanvas/VideoQuestion/Box/Watch"));
    }
    void TakeTheCrate() {
        ASSERT_TRUE(Crate().IsShownReady());
        // A fatal assertion in a helper returns from that helper alone. The wrapper ends the
        // caller too, so no step runs on a screen that never opened.
        ASSERT_NO_FATAL_FAILURE(ClickTheCrateAndWatch());
        ASSERT_TRUE(Screen().Object().ActiveSelf()) << "the reward screen opens";
        ASSERT_TRUE(Screen().Crate()->isDaily);
        PressKey(Key::Escape);
        // The prize appears some time after the first Escape; the second press has to wait for it,
        // since it is the one that leaves the screen.
        ASSERT_TRUE(StepUntil([&] { return Screen().IsPrizeShown(); }, 10));
        PressKey(Key::Escape);
        StepSeconds(1);
    }
};

TEST_F(TimedLootCrateTest, TheFirstCrateIsReadyAtOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    // A player without a stamp gets one that lies a whole wait in the past, which leaves nothing
    // to wait for.
    EXPECT_EQ(Stamp(), TimedLootCrate::GetTimestamp() - Cooldown());
    // Replaces the state in memory with the file's, so the same check now covers the save.
    SaveSystem::Instance().LoadStateFromDisk();
    EXPECT_EQ(Stamp(), TimedLootCrate::GetTimestamp() - Cooldown()) << "written to disk";
    EXPECT_TRUE(Crate().IsShownReady());
    EXPECT_TRUE(Crate().IsInteractable());
    EXPECT_TRUE(Crate().watchAdContainer->ActiveSelf());
    EXPECT_FALSE(Crate().timeText->Object().ActiveSelf());
    EXPECT_EQ(Crate().captionText->text, "Free crate!");
}

TEST_F(TimedLootCrateTest, TakingACrateStampsTheTimeAndCountsDown) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(TakeTheCrate());
    // The clock has not moved although the helper stepped several seconds of frames, so the stamp
    // equals it exactly.
    EXPECT_EQ(Stamp(), TimedLootCrate::GetTimestamp());
    now += 1s;
    StepFrames(1);
    EXPECT_EQ(Countdown(), Translations::Format("COUNT_TIME", TimedLootCrate::FormatTimeString(Cooldown() - 1)));
    // The line before holds for a wait of any length. This one pins it to eight hours: 28800 - 1 =
    // 28799 s.
    EXPECT_NE(Countdown().find("07:59:59"), std::string::npos) << Countdown();
    EXPECT_FALSE(Crate().IsInteractable());
    EXPECT_FALSE(Crate().watchAdContainer->ActiveSelf());
    EXPECT_EQ(Crate().captionText->text, "Crate on its way") << "not free while it waits";

    // Together with the second above, one second more than the whole wait has passed.
    now += std::chrono::seconds(Cooldown());
    StepFrames(1);
    EXPECT_TRUE(Crate().IsShownReady()) << "ready again after the wait";
    EXPECT_EQ(Crate().captionText->text, "Free crate!");
}

TEST_F(TimedLootCrateTest, AVideoNotWatchedLeavesTheCrateReady) {
    SettingsStore::SetString(DesktopAdBridge::AVAILABILITY_KEY, "available");
    ASSERT_NO_FATAL_FAILURE(OpenMap(DesktopAdBridge::DEFAULT_CHANNEL));
    const std::int64_t stamp = Stamp();
    ASSERT_NO_FATAL_FAILURE(ClickTheCrateAndWatch());
    // Closes the card after one second, before the video has reached its end.
    StepSeconds(1);
    Click(Object("SDK/AdCanvas/VideoCard/Card/Close"));
    StepSeconds(1);
    EXPECT_TRUE(Crate().IsShownReady());
    EXPECT_FALSE(Screen().Object().ActiveSelf());
    EXPECT_EQ(Stamp(), stamp);

    // The same crate is asked for again: giving up a video costs neither the crate nor a wait.
    ASSERT_NO_FATAL_FAILURE(ClickTheCrateAndWatch());
    StepSeconds(DesktopAdBridge::VIDEO_SECONDS + 0.5f);
    EXPECT_TRUE(Screen().Object().ActiveSelf()) << "a video watched to the end opens the crate";
}

// The free crate says what its video gives before one starts; no, Enter and Escape start none.
TEST_F(TimedLootCrateTest, TheCrateAsksWithAPreviewBeforeItsVideo) {
    // Each answer gets a newly loaded map, so none depends on what the one before left behind.
    for (const char* answer : {"not now", "enter", "escape"}) {
        SCOPED_TRACE(answer);
        ASSERT_NO_FATAL_FAILURE(OpenMap());
        Click(Crate().Object());
        const std::string question = "MapPopupCanvas/VideoQuestion";
        ASSERT_TRUE(Object(question).ActiveSelf());
        EXPECT_EQ(Object(question + "/Box/Body").GetComponent<Text>()->text, Translations::Get("FREE_CRATE_QUESTION_BODY"));
        EXPECT_EQ(Object(question + "/Box/Preview").GetComponent<Image>()->sprite.texture, Sprite::Load("loot/crate").texture);
        // Past the buttons' guard against a press meant for the screen before.
        StepSeconds(1);
        if (std::string_view(answer) == "not now") {
            Click(Object(question + "/Box/Later"));
        } else {
            PressKey(std::string_view(answer) == "enter" ? Key::Enter : Key::Escape);
        }
        // Longer than a whole video, so one started by mistake would have ended by now and opened
        // the reward screen.
        StepSeconds(DesktopAdBridge::VIDEO_SECONDS + 0.5f);
        EXPECT_FALSE(Object(question).ActiveSelf());
        EXPECT_FALSE(Screen().Object().ActiveSelf()) << "no video, no crate";
        EXPECT_TRUE(Crate().IsShownReady());
        EXPECT_EQ(SceneName(), "LevelSelect") << "the answer stays on the map";
    }
}

// Enter on the question is the player's answer as soon as the question has been seen; Space, the
// race's button too, waits longer. A press the question does not take yet is nobody's: it never
// presses RACE behind it.
TEST_F(TimedLootCrateTest, TheQuestionTakesEnterOnceSeenAndNoEarlyPressReachesTheMapBehind) {
    const std::string question = "MapPopupCanvas/VideoQuestion";
    // At 0.3 s the two keys part: Enter answers, Space does not yet. At 0 s neither does.
    const struct {
        Key key;
        float afterSeconds;
        bool isAnswered;
    } cases[] = {
        {Key::Enter, 0, false},
        {Key::Space, 0, false},
        {Key::Space, 0.3f, false},
        {Key::Enter, 0.3f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key == Key::Enter ? "Enter" : "Space") + " after " + std::to_string(c.afterSeconds) + " s");
        ASSERT_NO_FATAL_FAILURE(OpenMap());
        Click(Crate().Object());
        ASSERT_TRUE(Object(question).ActiveSelf());
        StepSeconds(c.afterSeconds);
        PressKey(c.key);
        StepSeconds(0.6f);
        EXPECT_EQ(Object(question).ActiveSelf(), !c.isAnswered);
        // Gives a RACE press that slipped through the time to leave the map before the scene is
        // checked.
        StepSeconds(1.5f);
        EXPECT_EQ(SceneName(), "LevelSelect") << "RACE stays unpressed";
        EXPECT_FALSE(Screen().Object().ActiveSelf()) << "no video, no crate";
    }
}

TEST_F(TimedLootCrateTest, AClockSetBackNeverMakesTheWaitLongerThanOnePeriod) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(TakeTheCrate());
    // The stamp now lies 40 days ahead of the clock. Counted from it, the wait would last 40 days
    // and 8 hours; the crate must show one period instead.
    now -= 24h * 40;
    StepFrames(1);
    EXPECT_EQ(Crate().RemainingSeconds(), Cooldown());
    EXPECT_EQ(Stamp(), TimedLootCrate::GetTimestamp()) << "the wait starts again from the clock as it is";
    now += std::chrono::seconds(Cooldown());
    StepFrames(1);
    EXPECT_TRUE(Crate().IsShownReady());
}

TEST_F(TimedLootCrateTest, AClockSetForwardOpensOneCrate) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(TakeTheCrate());
    // Thirty days hold 90 waits of eight hours, yet they add up to a single crate.
    now += 24h * 30;
    StepFrames(1);
    EXPECT_TRUE(Crate().IsShownReady());
    ASSERT_NO_FATAL_FAILURE(TakeTheCrate());
    StepFrames(1);
    EXPECT_FALSE(Crate().IsShownReady()) << "one crate for all the days skipped";
    EXPECT_EQ(Crate().RemainingSeconds(), Cooldown());
}

// The stamp counts seconds from 2010 in 64 bits: a clock before 2010 or past 2078 (where 32 bits
// end) writes a stamp the game reads back as it wrote it, and the wait runs as anywhere else.
TEST_F(TimedLootCrateTest, ClocksBefore2010AndAfter2078KeepTheirStampsAndTheirWait) {
    using namespace std::chrono;
    // The two early days give negative stamps. The one in 2100 gives about 2.85 billion seconds,
    // more than the 2,147,483,647 that a signed 32-bit number holds.
    for (const sys_days day : {sys_days{year{1990} / June / 1}, sys_days{year{2009} / December / 31},
                               sys_days{year{2100} / March / 1}}) {
        SCOPED_TRACE(static_cast<int>(year_month_day{day}.year()));
        now = day + 12h;
        // Zero stands for no crate taken yet. It is also saved, so that neither memory nor disk
        // keeps the stamp of the previous day in the loop.
        SaveSystem::Instance().GetState().LAST_TIMED_LOOTCRATE_TIMESTAMP = 0;
        ASSERT_TRUE(SaveSystem::Instance().SaveStateToDisk());
        ASSERT_NO_FATAL_FAILURE(OpenMap());
        EXPECT_TRUE(Crate().IsShownReady()) << "the first crate is ready at once";
        ASSERT_NO_FATAL_FAILURE(TakeTheCrate());
        // Worked out here and not taken from GetTimestamp, so that a value cut short there would
        // show.
        const std::int64_t taken = duration_cast<seconds>(now - TimedLootCrate::EpochStart()).count();
        EXPECT_EQ(Stamp(), taken);
        // Drops the state in memory, so the next access has to read the stamp from the file.
        SaveSystem::ResetForTests();
        EXPECT_EQ(Stamp(), taken) << "read back as written";
        EXPECT_EQ(TempFolder::Names(SaveSystem::GetDataPath().parent_path()).size(), 1u) << "nothing to mend";
        now += 1s;
        StepFrames(1);
        // A negative stamp mistaken for a missing one, or for one in the future, would not leave
        // exactly one second less than the period.
        EXPECT_EQ(Crate().RemainingSeconds(), Cooldown() - 1) << "the wait does not start again";
        EXPECT_EQ(Stamp(), taken);
        now += seconds(Cooldown());
        StepFrames(1);
        EXPECT_TRUE(Crate().IsShownReady());
    }
}
