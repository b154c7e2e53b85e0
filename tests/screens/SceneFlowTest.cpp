/*
 * Drives scene changes one frame at a time: the fade through a black overlay, requests refused or
 * made for an unknown scene, and the back button's list of handlers. A test gets a changer, asks
 * it for a scene and then steps frames, because the active scene changes during later frames and
 * not inside the request. The counts rest on a frame of 1/60 s: 0.2 s of fade-in is 12 frames and
 * 0.15 s of fade-out is 9. Where scene names could not tell a dropped request from a repeated one,
 * a test registers a builder that counts its calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scenes/GameServices.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputState.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/LevelSelectScene.hpp"
#include "scenes/SceneKit.hpp"
#include "base/AndroidBackButton.hpp"
#include "base/SceneChanger.hpp"
#include "engine/platform/DataFolder.hpp"
#include "support/GameStateReset.hpp"
#include "support/TempFolder.hpp"
#include "support/WorldFixture.hpp"

namespace {

// What one frame showed: the overlay's state and the scene on screen.
struct FrameRecord {
    bool isOverlayActive;
    float overlayAlpha;
    std::string scene;
};

class SceneFlowTest : public WorldTest {
protected:
    void SetUp() override {
        // The game's scenes below start as a first run does, on a data folder of their own.
        DataFolder::SetOverride(temp / "data");
        // Comes after the override, so that whatever the reset reads or writes lies in the
        // temporary folder.
        ResetGameStateForTests();
        Scenes::Register("Alpha", [](Scene& scene) { SceneKit::MakeCamera(scene, {0, 0, 0, 1}); });
        Scenes::Register("Beta", [](Scene& scene) { SceneKit::MakeCamera(scene, {1, 1, 1, 1}); });
        // Input is static state that outlives a test, so it is cleared before and after: a key
        // left down would otherwise reach the next test.
        Input::Reset();
    }
    void TearDown() override { Input::Reset(); }

    TempFolder temp;

    // Without an overlay, the object is destroyed first and the reference cleared second, since
    // Destroy needs the reference to find the object. One frame runs before the changer is handed
    // out, so that the test's own frame count starts after this setup. The world owns the changer.
    SceneChanger& MakeChanger(bool withOverlay) {
        GameObject& object = SceneKit::MakeSceneChanger(world->ActiveScene());
        auto& changer = *object.GetComponent<SceneChanger>();
        if (!withOverlay) {
            world->Destroy(changer.blackOverlay->Object());
            changer.blackOverlay.Reset();
        }
        StepFrames(1);
        return changer;
    }

    // A changer without an overlay reads as inactive with alpha 0, the same as one whose fade is
    // over.
    FrameRecord Record(const SceneChanger& changer) const {
        const CanvasGroup* overlay = changer.blackOverlay.Get();
        return {overlay && overlay->Object().ActiveSelf(), overlay ? overlay->alpha : 0.f, world->ActiveScene().Name()};
    }

    // Entry i holds the state after i + 1 frames, so frames[5] is the sixth frame and frames[11]
    // the twelfth.
    std::vector<FrameRecord> RunFrames(const SceneChanger& changer, int frames) {
        std::vector<FrameRecord> records;
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            records.push_back(Record(changer));
        }
        return records;
    }

    // Presses a key for one frame.
    void PressBack() {
        InputState input;
        input.PressKey(Key::Escape);
        Input::Publish(input);
        StepFrames(1);
        // Takes the key back after its single frame; later frames must see no press, which the
        // back button test relies on.
        Input::Reset();
    }
};

}  // namespace

TEST_F(SceneFlowTest, TheOverlayFadesInForAFifthOfASecondStaysBlackForTheLoadAndFadesOut) {
    SceneChanger& changer = MakeChanger(true);
    changer.LoadSceneAsync("Beta", true);
    // Checked before a frame has run: the request itself switches the overlay on.
    ASSERT_TRUE(Record(changer).isOverlayActive);
    EXPECT_EQ(changer.SceneName(), "") << "the load starts only when the overlay is black";

    // Room for the 12 frames in, the load and the 9 frames out.
    const std::vector<FrameRecord> frames = RunFrames(changer, 40);
    EXPECT_NEAR(frames[5].overlayAlpha, 6.f / 12, 1e-3f) << "linear over 12 frames of 1/60 s";
    EXPECT_FLOAT_EQ(frames[11].overlayAlpha, 1);
    EXPECT_EQ(changer.SceneName(), "Beta");

    // The first frame that shows the new scene. If none does, the loop ends at the vector's size
    // and the assertion stops the test before an index goes out of range.
    size_t arrival = 0;
    while (arrival < frames.size() && frames[arrival].scene != "Beta") ++arrival;
    ASSERT_LT(arrival, frames.size());
    for (size_t i = 11; i <= arrival; ++i) {
        EXPECT_FLOAT_EQ(frames[i].overlayAlpha, 1) << "black during the load, frame " << i;
    }
    // The search starts at the arrival, when the overlay is still on, and so finds the end of the
    // fade-out.
    size_t hidden = arrival;
    while (hidden < frames.size() && frames[hidden].isOverlayActive) ++hidden;
    ASSERT_LT(hidden, frames.size());
    // 0.15 s is 9 frames; the fade-out starts in the frame after the scene arrives.
    EXPECT_GE(hidden - arrival, 9u);
    EXPECT_LE(hidden - arrival, 11u);
    EXPECT_FLOAT_EQ(frames[hidden].overlayAlpha, 0) << "the fade ends at 0 as the overlay goes";
}

TEST_F(SceneFlowTest, ARequestWhileTheOverlayShowsIsDropped) {
    SceneChanger& changer = MakeChanger(true);
    int betaBuilds = 0;
    Scenes::Register("Beta", [&](Scene& scene) {
        ++betaBuilds;
        SceneKit::MakeCamera(scene, {1, 1, 1, 1});
    });
    changer.LoadSceneAsync("Beta", true);
    // Three of the 12 fade-in frames: the overlay is on but not yet black when the second request
    // comes.
    StepFrames(3);
    changer.LoadSceneAsync("Alpha", true);
    // With the three frames before, 33 have run, more than the 21 of both fades and the load
    // between them, so the next request finds the overlay gone.
    StepFrames(30);
    changer.LoadSceneAsync("Beta", true);
    StepFrames(30);
    EXPECT_EQ(world->ActiveScene().Name(), "Beta");
    EXPECT_EQ(changer.SceneName(), "Beta");
    // Both names would also read "Beta" if the third request had been dropped; the count tells the
    // cases apart.
    EXPECT_EQ(betaBuilds, 2) << "the dropped request changed nothing; the one after the fade-out ran";
}

TEST_F(SceneFlowTest, WithoutAnOverlayLoadsRunAtOnceAndAreNeverRefused) {
    SceneChanger& changer = MakeChanger(false);
    changer.LoadSceneAsync("Alpha", true);
    // No frame has run yet, so the name is set within the call. The second request then takes its
    // place before the first has reached the screen.
    EXPECT_EQ(changer.SceneName(), "Alpha");
    changer.LoadSceneAsync("Beta", true);
    EXPECT_EQ(changer.SceneName(), "Beta");
    StepFrames(3);
    EXPECT_EQ(world->ActiveScene().Name(), "Beta");
}

TEST_F(SceneFlowTest, AnUnknownSceneLiftsTheOverlayAgainInsteadOfStayingBlack) {
    SceneChanger& changer = MakeChanger(true);
    // Empties the recent log so that the message found below must come from this request.
    Log::ClearRecent();
    changer.LoadSceneAsync("Nowhere", true);
    StepFrames(40);
    EXPECT_FALSE(Record(changer).isOverlayActive);
    EXPECT_EQ(world->ActiveScene().Name(), "Untitled");
    EXPECT_TRUE(Log::RecentlyLogged("Scene 'Nowhere' could not be loaded"));
    changer.LoadSceneAsync("Beta", true);
    StepFrames(40);
    EXPECT_EQ(world->ActiveScene().Name(), "Beta") << "the changer still works afterwards";
}

TEST_F(SceneFlowTest, TheStartButtonTappedTwiceLeadsToLevelSelectOnceBehindTheFade) {
    RegisterGameScenes();
    GameServices::Start(*world);
    int levelSelectBuilds = 0;
    // Has to follow RegisterGameScenes, because the later registration of a name is the one that
    // counts. The other way round, the game's builder would replace this one and the count would
    // stay 0.
    Scenes::Register("LevelSelect", [&](Scene& scene) {
        ++levelSelectBuilds;
        BuildLevelSelectScene(scene);
    });
    world->LoadSceneAsync("MainMenu");
    StepFrames(3);
    ASSERT_EQ(world->ActiveScene().Name(), "MainMenu");

    // Headless, the canvas is 1280x720 at scale 1: the start button's centre is 104 units up.
    EventSystem events;
    InputState tap;
    // The mouse's y runs down from the top, so 104 units up from the bottom of 720 is 616.
    tap.mousePosition = {640, 720 - 104};
    // Press and release in one snapshot make a whole tap.
    tap.wasMousePressed = tap.wasMouseReleased = true;
    // The second tap comes two frames after the first, and four frames in all are fewer than the
    // 12 of the fade-in, so the menu is still on screen behind the overlay.
    for (int i = 0; i < 2; ++i) {
        events.Process(tap);
        StepFrames(2);
    }
    SceneChanger* changer = SceneChanger::Instance();
    ASSERT_NE(changer, nullptr);
    EXPECT_TRUE(changer->blackOverlay->Object().ActiveSelf());
    EXPECT_EQ(world->ActiveScene().Name(), "MainMenu") << "the menu stays until the overlay is black";
    StepFrames(40);
    EXPECT_EQ(world->ActiveScene().Name(), "LevelSelect");
    EXPECT_EQ(levelSelectBuilds, 1);
    EXPECT_FALSE(changer->blackOverlay->Object().ActiveSelf());
    EXPECT_EQ(SceneChanger::Instance(), changer) << "the changer survived the load; the scene's own copy left";

    PressBack();
    StepFrames(40);
    EXPECT_EQ(world->ActiveScene().Name(), "MainMenu") << "the back button returns to the splash";
}

namespace {

// A screen that the back button opens and closes, swapping its handlers as every screen does.
class BackScreen : public Component {
public:
    // Borrowed from the fixture, so the test can read the calls in order after each press.
    std::vector<std::string>& journal;
    explicit BackScreen(std::vector<std::string>& sharedJournal) : journal(sharedJournal) {}
    // Changes the list while the list is being called: it takes itself out and puts Close at the
    // end.
    void Open() {
        journal.push_back("open");
        auto& list = AndroidBackButton::Instance()->OnAndroidBackbutton;
        list.Remove(*this, &BackScreen::Open);
        list.Add(*this, &BackScreen::Close);
    }
    void Close() {
        journal.push_back("close");
        auto& list = AndroidBackButton::Instance()->OnAndroidBackbutton;
        list.Remove(*this, &BackScreen::Close);
        list.Add(*this, &BackScreen::Open);
    }
    // Stays registered while the other two swap, which shows whether a change to the list disturbs
    // the remaining handlers.
    void Note() { journal.push_back("note"); }
};

}  // namespace

TEST_F(SceneFlowTest, TheBackButtonCallsTheListAsItWasWhenPressed) {
    GameServices::Start(*world);
    AndroidBackButton* back = AndroidBackButton::Instance();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Object().Name(), "AndroidBackButton (Service)");
    auto& screen = world->CreateObject("screen").AddComponent<BackScreen>(journal);
    back->OnAndroidBackbutton.Add(screen, &BackScreen::Open);
    back->OnAndroidBackbutton.Add(screen, &BackScreen::Note);
    StepFrames(1);

    // The list is Open, Note. Open leaves and appends Close, yet Note is still called and Close is
    // not, so the journal gains "open", "note". The list is now Note, Close, and the second press
    // adds "note", "close", after which it is Note, Open.
    PressBack();
    EXPECT_EQ(journal, (std::vector<std::string>{"open", "note"}))
        << "the close handler added by open waits for the next press";
    StepFrames(3);
    EXPECT_EQ(journal.size(), 2u) << "only a press calls the list";
    PressBack();
    EXPECT_EQ(journal, (std::vector<std::string>{"open", "note", "note", "close"}));

    back->OnAndroidBackbutton.Remove(screen, &BackScreen::Note);
    // Close already took itself out on the second press, so this removal finds nothing and must
    // leave Open in place.
    back->OnAndroidBackbutton.Remove(screen, &BackScreen::Close);
    journal.clear();
    PressBack();
    EXPECT_EQ(journal, std::vector<std::string>{"open"}) << "removing what is not in the list changes nothing";
}
