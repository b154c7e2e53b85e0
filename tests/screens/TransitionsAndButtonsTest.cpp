/*
 * Checks fades, scaling and button presses while the game is paused, by counting frames of 1/60 s.
 * The fixture stops scaled time and writes the interface sounds into the shared journal, so a test
 * can compare the order of sounds and callbacks. Panels are built inactive and switched on once
 * their components are set up, since switching on is what starts a transition.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "screens/CustomButton.hpp"
#include "base/ScreenSounds.hpp"
#include "base/UITransitions.hpp"
#include "support/WorldFixture.hpp"

namespace {

// Game time stands still: everything here must run on unscaled time.
class PausedUiTest : public WorldTest {
protected:
    void SetUp() override {
        world->time.timeScale = 0;
        // TearDown removes these by position, so the order here and there must match.
        sounds.push_back(ScreenSounds::MenuClick().Add([this] { journal.push_back("click sound"); }));
        sounds.push_back(ScreenSounds::PanelIn().Add([this] { journal.push_back("panel in"); }));
        sounds.push_back(ScreenSounds::PanelOut().Add([this] { journal.push_back("panel out"); }));
    }
    // The sound lists are static and their listeners point at this fixture, so they must go before
    // it does.
    void TearDown() override {
        ScreenSounds::MenuClick().Remove(sounds[0]);
        ScreenSounds::PanelIn().Remove(sounds[1]);
        ScreenSounds::PanelOut().Remove(sounds[2]);
    }

    GameObject& MakePanel(bool withImage, bool withGroup) {
        GameObject& object = world->CreateObject("panel");
        // Inactive until the test has added and set up the transitions; on an active panel they
        // could start before their flags are set.
        object.SetActive(false);
        object.AddComponent<RectTransform>();
        if (withImage) object.AddComponent<Image>().color = {1, 0.5f, 0, 0.8f};
        if (withGroup) object.AddComponent<CanvasGroup>();
        return object;
    }

    std::vector<ListenerId> sounds;
};

}  // namespace

TEST(UITransitionsCurveTest, BackOutStartsAtZeroEndsAtOneAndSwellsALittle) {
    EXPECT_FLOAT_EQ(UITransitions::BackOut(0, 0.45f), 0);
    EXPECT_FLOAT_EQ(UITransitions::BackOut(1, 0.45f), 1);
    float peak = 0;
    // The curve passes 1 before it settles there, by about 0.6 percent at this strength, so the
    // highest of 1001 samples is compared and not the end.
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, UITransitions::BackOut(static_cast<float>(i) / 1000, 0.45f));
    EXPECT_NEAR(peak, 1.006f, 0.001f);
}

TEST_F(PausedUiTest, FadingInOnEnableRunsWhilePausedAndEndsOnTheFirstColour) {
    GameObject& panel = MakePanel(true, true);
    auto& transitions = panel.AddComponent<UITransitions>();
    auto& image = *panel.GetComponent<Image>();
    auto& group = *panel.GetComponent<CanvasGroup>();
    panel.SetActive(true);
    // 18 frames are 0.3 s, so the alpha is half of the image's own 0.8, that is 0.4.
    StepFrames(18);
    EXPECT_NEAR(image.color.a, 0.8f * 0.5f, 1e-3f) << "half way through 0.6 s";
    EXPECT_NEAR(group.alpha, image.color.a, 1e-6f);
    StepFrames(18);
    EXPECT_FLOAT_EQ(image.color.a, 0.8f);

    bool isFadedOut = false;
    transitions.FadeOut([&] { isFadedOut = true; });
    StepFrames(36);
    EXPECT_TRUE(isFadedOut);
    EXPECT_FLOAT_EQ(image.color.a, 0);
    // A different colour while faded out: had FadeIn taken its target anew, it would end on this
    // blue.
    image.color = {0, 0, 1, 1};
    transitions.FadeIn();
    StepFrames(36);
    EXPECT_EQ(image.color, (Color{1, 0.5f, 0, 0.8f})) << "the colour taken the first time stays the target";
}

TEST_F(PausedUiTest, AFadeWithNothingToFadeStillCompletesOnTime) {
    GameObject& bare = MakePanel(false, false);
    auto& transitions = bare.AddComponent<UITransitions>();
    // Keeps switching on from starting a fade of its own, so that the one timed below is the
    // explicit call.
    transitions.fadeOnEnable = false;
    bare.SetActive(true);
    int completions = 0;
    transitions.FadeIn([&] { ++completions; });
    // 0.6 s is 36 frames: after 35 the callback must not have come, and the next one brings it
    // exactly once.
    StepFrames(35);
    EXPECT_EQ(completions, 0);
    StepFrames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(PausedUiTest, ScalingInEndsOnTheScaleTakenTheFirstTime) {
    GameObject& box = MakePanel(false, false);
    box.GetTransform().localScale = {2, 2, 1};
    auto& transitions = box.AddComponent<UITransitions>();
    transitions.fadeOnEnable = false;
    transitions.scaleOnEnable = true;
    box.SetActive(true);
    // The sound comes with the switching on, before a frame has run.
    EXPECT_EQ(journal, std::vector<std::string>{"panel in"});
    StepFrames(30);
    EXPECT_FLOAT_EQ(box.GetTransform().localScale.x, 2);

    bool isGone = false;
    transitions.ScaleOut([&] { isGone = true; });
    // Scaling out takes at most 21 frames, or 0.35 s; scaling in gets 30, or 0.5 s.
    StepFrames(21);
    EXPECT_TRUE(isGone);
    EXPECT_FLOAT_EQ(box.GetTransform().localScale.x, 0);
    box.GetTransform().localScale = {3, 3, 1};
    transitions.ScaleIn();
    StepFrames(15);
    EXPECT_GT(box.GetTransform().localScale.x, 1.5f);
    // The curve may swell a little past its target of 2, to about 2.012. On the way to the 3 set
    // above, the scale would be well over this bound by now.
    EXPECT_LT(box.GetTransform().localScale.x, 2.02f);
    StepFrames(15);
    EXPECT_FLOAT_EQ(box.GetTransform().localScale.x, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"panel in", "panel out", "panel in"}));
}

TEST_F(PausedUiTest, AButtonShrinksWhilePressedAndClicksWithItsSoundFirst) {
    GameObject& object = MakePanel(true, false);
    object.SetActive(true);
    auto& button = object.AddComponent<CustomButton>();
    button.onClick.Add([this] { journal.push_back("listener"); });

    button.OnPointerDown({});
    // Six frames are 0.1 s, enough for the scale to reach 0.95, and the same again brings it back.
    StepFrames(6);
    EXPECT_NEAR(object.GetTransform().localScale.x, 0.95f, 1e-5f);
    button.OnPointerUp({});
    StepFrames(6);
    EXPECT_NEAR(object.GetTransform().localScale.x, 1, 1e-5f);
    button.OnPointerClick({});
    EXPECT_EQ(journal, (std::vector<std::string>{"click sound", "listener"}));
}

TEST_F(PausedUiTest, ALockedButtonClicksWithoutListenersAndDoesNotShrink) {
    GameObject& object = MakePanel(true, false);
    object.SetActive(true);
    auto& button = object.AddComponent<CustomButton>();
    // Locking stops the shrinking and the listeners but not the click sound, which is why the
    // journal below still has one entry.
    button.interactable = false;
    button.onClick.Add([this] { journal.push_back("listener"); });
    button.OnPointerDown({});
    StepFrames(3);
    button.OnPointerUp({});
    StepFrames(6);
    button.OnPointerClick({});
    EXPECT_EQ(object.GetTransform().localScale.x, 1);
    EXPECT_EQ(button.initialScale, (Vec3{0, 0, 0})) << "nothing was captured";
    EXPECT_EQ(journal, std::vector<std::string>{"click sound"});
}
