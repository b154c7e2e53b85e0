/*
 * Tests tweens by stepping a real world frame by frame and checking which callbacks ran, on which
 * frame and with what value. A Stage owns the world and an event log; callbacks append
 * "label@frame" entries, which the tests then count or compare by position. Most expectations are
 * frame counts derived from duration divided by frame time, such as 0.5 s at 60 fps giving 30
 * steps. Tweens are started and configured first, since their callbacks run while the world steps.
 */
#include "engine/tween/Tweens.hpp"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/TweenRunner.hpp"

namespace {

constexpr float FRAME_SECONDS = 1.f / 60;

// A world with two objects and a log of what the tween callbacks did, frame by frame.
// Only one world may exist at a time, so table cases make theirs one after another.
struct Stage {
    // The log is shared between tests, so it is emptied here to keep RecentlyLogged from matching
    // a message left by an earlier one. This body runs after the members are built, so messages
    // from creating the world and its objects go too.
    Stage() { Log::ClearRecent(); }
    void Step(int frames = 1, float frameSeconds = FRAME_SECONDS) {
        for (int i = 0; i < frames; ++i) world.Step(frameSeconds);
    }
    // The frame number is read when the callback runs, not when it is created, so an entry shows
    // the frame in which the work happened.
    void Note(const std::string& what) { events.push_back(what + "@" + std::to_string(world.time.frameCount)); }
    // Records every step as "label@frame" and keeps the last value.
    std::function<void(float)> Recording(std::string label, float* last = nullptr) {
        // The closure keeps a pointer to this Stage, and to the caller's float if one is given, so
        // both must outlive the tween. The label is moved in and owned by the closure.
        return [this, label = std::move(label), last](float v) {
            Note(label);
            if (last) *last = v;
        };
    }
    std::function<void()> Completion(std::string label) {
        return [this, label = std::move(label)] { Note(label + " done"); };
    }
    [[nodiscard]] size_t CountOf(const std::string& label) const {
        size_t count = 0;
        for (const std::string& e : events) {
            // rfind with position 0 matches only at the start of the entry. Including the "@"
            // keeps "drop" from also counting "drop done@30".
            if (e.rfind(label + "@", 0) == 0) ++count;
        }
        return count;
    }
    TweenRunner& Runner() { return world.Tweens(); }

    // The world must be declared before the two references, because members are initialised in
    // declaration order and both objects are created from it.
    World world;
    GameObject& object = world.CreateObject("Countdown");
    GameObject& other = world.CreateObject("Banner");
    std::vector<std::string> events;
};

TEST(TweenTest, FirstStepAppliesTheFrameTimeAndTheLastDeliversExactlyTheEndValueThenCompletes) {
    Stage stage;
    std::vector<float> values;
    // 0.7 -> 0.1 is a pair for which 0.7 + (0.1 - 0.7) * 1 misses 0.1 in floats.
    Tweens::Float(stage.object, "Drop", 0.7f, 0.1f, 0.5f, Ease::Linear, [&](float v) {
        values.push_back(v);
        stage.Note("step");
    }).OnComplete(stage.Completion("drop"));

    stage.Step();
    ASSERT_EQ(values.size(), 1u);
    // One frame is 1/30 of the half second, so the first value is 0.7 - 0.6 / 30 = 0.68. A tween
    // that spent its first frame on the start value would fail here.
    EXPECT_NEAR(values[0], 0.7f + (0.1f - 0.7f) * (FRAME_SECONDS / 0.5f), 1e-6);
    stage.Step(29);
    ASSERT_EQ(values.size(), 30u);
    EXPECT_EQ(values.back(), 0.1f);
    // Thirty steps plus one completion make 31 entries. The completion comes last and shares frame
    // 30 with the final step.
    ASSERT_EQ(stage.events.size(), 31u);
    EXPECT_EQ(stage.events[29], "step@30");
    EXPECT_EQ(stage.events[30], "drop done@30");
    // Extra frames after the end must add no entries, which shows that the tween was removed and
    // not merely held at its end value.
    stage.Step(5);
    EXPECT_EQ(stage.events.size(), 31u);
    EXPECT_EQ(stage.Runner().RunningCount(), 0u);
}

TEST(TweenTest, VectorAndColourEndOnExactlyTheirEndValues) {
    Stage stage;
    const Vec3 vectorTo{0.1f, 0.2f, -0.6f};
    const Color colourTo{0.1f, 0.2f, 0.2f, 0.f};
    Vec3 vector;
    Color colour;
    Tweens::Vector(stage.object, "Slide", {0.7f, 0.9f, 1.3f}, vectorTo, 0.3f, Ease::BackOut, [&](Vec3 v) { vector = v; });
    Tweens::Colour(stage.object, "Fade", {0.7f, 0.9f, 0.9f, 1.f}, colourTo, 0.3f, Ease::ExpoIn, [&](Color c) { colour = c; });
    // Eighteen frames at 1/60 s make up the 0.3 s duration, so this stops on the frame that should
    // deliver the end values.
    stage.Step(18);
    EXPECT_EQ(vector, vectorTo);
    EXPECT_EQ(colour, colourTo);
}

TEST(TweenTest, StepsAndCompletesOnTheRightFrames) {
    struct Case {
        const char* name;
        float durationSeconds;
        float delaySeconds;
        float frameSeconds;
        uint64_t firstStepFrame;
        uint64_t completionFrame;
    };
    // With a delay, the first step falls on the frame that uses the delay up: 0.25 s * 60 = frame
    // 15. Another 0.25 s then ends the tween on frame 30. A duration of zero or less steps and
    // completes in a single frame.
    const Case cases[] = {
        {"half a second at 60 fps", 0.5f, 0, FRAME_SECONDS, 1, 30},
        // 0.01f is a little under 1/100 s, so fifty frames sum to just below 0.5 s.
        {"half a second at 100 fps", 0.5f, 0, 0.01f, 1, 50},
        {"no duration", 0, 0, FRAME_SECONDS, 1, 1},
        {"negative duration", -1, 0, FRAME_SECONDS, 1, 1},
        {"quarter second after a quarter second's delay", 0.25f, 0.25f, FRAME_SECONDS, 15, 30},
        {"no duration after a delay", 0, 0.25f, FRAME_SECONDS, 15, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        std::vector<uint64_t> stepFrames;
        uint64_t completionFrame = 0;
        // The start value -1 lies outside the tweened range of 0 to 1, so a callback that never
        // ran cannot pass as a result.
        float last = -1;
        Tweens::Float(stage.object, "", 0, 1, c.durationSeconds, Ease::QuadIn, [&](float v) {
            stepFrames.push_back(stage.world.time.frameCount);
            last = v;
        })
            .Delay(c.delaySeconds)
            .OnComplete([&] { completionFrame = stage.world.time.frameCount; });
        // Sixty frames run past the latest expected completion, frame 50, so a late or repeated
        // step would show up in stepFrames.
        stage.Step(60, c.frameSeconds);
        ASSERT_FALSE(stepFrames.empty());
        EXPECT_EQ(stepFrames.front(), c.firstStepFrame);
        EXPECT_EQ(stepFrames.back(), c.completionFrame);
        EXPECT_EQ(completionFrame, c.completionFrame);
        EXPECT_EQ(last, 1.f);
    }
}

TEST(TweenTest, HandleReportsRawAndEasedProgressAlsoInsideItsStep) {
    Stage stage;
    TweenHandle handle;
    std::vector<float> progressInStep;
    // The callback captures the handle by reference because it is assigned only once Float
    // returns. That is early enough, as the first step comes with the first world step.
    handle = Tweens::Float(stage.object, "Grow", 0, 1, 0.5f, Ease::QuadIn,
                           [&](float) { progressInStep.push_back(handle.Progress()); });
    EXPECT_EQ(handle.Progress(), 0.f);
    stage.Step(15);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_NEAR(handle.Progress(), 0.5f, 1e-5);
    // After 15 of 30 frames the raw progress is 0.5, and the quadratic curve turns it into 0.5 *
    // 0.5 = 0.25.
    EXPECT_NEAR(handle.EasedProgress(), 0.25f, 1e-5);
    EXPECT_NEAR(progressInStep.back(), 0.5f, 1e-5);
    stage.Step(15);
    // During the last step the handle is still valid and reports full progress; it goes stale only
    // afterwards.
    EXPECT_EQ(progressInStep.back(), 1.f);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(handle.Progress(), 0.f) << "an ended tween's handle is stale";
}

TEST(TweenTest, NamedTweenReplacesTheRunningOneOfThatNameOnTheSameObjectOnly) {
    Stage stage;
    Tweens::Float(stage.object, "Pos", 0, 1, 0.5f, Ease::Linear, stage.Recording("old")).OnComplete(stage.Completion("old"));
    Tweens::Float(stage.other, "Pos", 0, 1, 0.5f, Ease::Linear, stage.Recording("other")).OnComplete(stage.Completion("other"));
    Tweens::Float(stage.object, "", 0, 1, 0.5f, Ease::Linear, stage.Recording("unnamed 1"));
    Tweens::Float(stage.object, "", 0, 1, 0.5f, Ease::Linear, stage.Recording("unnamed 2"));
    stage.Step(5);
    // The replacement starts after five frames, so "old" stops at five steps while "new" gets a
    // full 30 of its own. The tween of the same name on the other object goes on to its 30th step.
    const TweenHandle replacement = Tweens::Float(stage.object, "Pos", 1, 0, 0.5f, Ease::Linear, stage.Recording("new"));
    EXPECT_TRUE(Tweens::IsRunning(stage.object, "Pos"));
    stage.Step(40);

    EXPECT_EQ(stage.CountOf("old"), 5u);
    EXPECT_EQ(stage.CountOf("old done"), 0u) << "a replaced tween does not complete";
    EXPECT_EQ(stage.CountOf("new"), 30u);
    EXPECT_EQ(stage.CountOf("other"), 30u);
    EXPECT_EQ(stage.CountOf("other done"), 1u);
    EXPECT_EQ(stage.CountOf("unnamed 1"), 30u);
    EXPECT_EQ(stage.CountOf("unnamed 2"), 30u);
    EXPECT_FALSE(replacement.IsRunning());
}

TEST(TweenTest, CancelByNameHandleOrObjectEndsWithoutCompletion) {
    Stage stage;
    const TweenHandle byHandle =
        Tweens::Float(stage.object, "A", 0, 1, 1, Ease::Linear, stage.Recording("a")).OnComplete(stage.Completion("a"));
    Tweens::Float(stage.object, "B", 0, 1, 1, Ease::Linear, stage.Recording("b")).OnComplete(stage.Completion("b"));
    Tweens::Float(stage.other, "C", 0, 1, 1, Ease::Linear, stage.Recording("c")).OnComplete(stage.Completion("c"));
    Tweens::Float(stage.other, "D", 0, 1, 1, Ease::Linear, stage.Recording("d")).OnComplete(stage.Completion("d"));
    Tweens::Float(stage.object, "E", 0, 1, 1, Ease::Linear, stage.Recording("e")).OnComplete(stage.Completion("e"));
    // One frame runs before the cancellations, so each cancelled tween should have exactly one
    // step on record and no completion.
    stage.Step();
    byHandle.Cancel();
    Tweens::Cancel(stage.object, "B");
    Tweens::Cancel(stage.object, "");
    Tweens::CancelAll(stage.other);
    EXPECT_FALSE(Tweens::IsRunning(stage.object, "B"));
    EXPECT_FALSE(Tweens::IsRunning(stage.other, "C"));
    EXPECT_TRUE(Tweens::IsRunning(stage.object, "E"));
    // Together with the first frame this makes 71, more than the 60 that a one-second tween needs,
    // so "E" has time to complete and a tween that escaped cancellation would be noticed.
    stage.Step(70);
    for (const char* label : {"a", "b", "c", "d"}) {
        EXPECT_EQ(stage.CountOf(label), 1u) << label;
        EXPECT_EQ(stage.CountOf(std::string(label) + " done"), 0u) << label;
    }
    EXPECT_EQ(stage.CountOf("e done"), 1u);
}

TEST(TweenTest, TimeScaleZeroHoldsScaledTweensButNotUnscaledOnes) {
    Stage stage;
    stage.world.time.timeScale = 0;
    Tweens::Float(stage.object, "Scaled", 0, 1, 0.5f, Ease::Linear, stage.Recording("scaled")).OnComplete(stage.Completion("scaled"));
    Tweens::Float(stage.object, "Unscaled", 0, 1, 0.5f, Ease::Linear, stage.Recording("unscaled"))
        .Unscaled()
        .OnComplete(stage.Completion("unscaled"));
    stage.Step(60);
    EXPECT_EQ(stage.CountOf("scaled"), 1u) << "a tween started while paused shows its start value once";
    EXPECT_EQ(stage.CountOf("unscaled"), 30u);
    EXPECT_EQ(stage.CountOf("unscaled done"), 1u);

    stage.world.time.timeScale = 1;
    stage.Step(30);
    // The single step taken while paused used up no time, so the full 30 frames were still to
    // come: 1 + 30 = 31.
    EXPECT_EQ(stage.CountOf("scaled"), 31u);
    EXPECT_EQ(stage.CountOf("scaled done"), 1u);
}

TEST(TweenTest, DestroyedObjectStopsItsTweensSilentlyAndInactiveOnesRunOn) {
    Stage stage;
    const TweenHandle doomed =
        Tweens::Float(stage.object, "Pos", 0, 1, 0.5f, Ease::Linear, stage.Recording("doomed")).OnComplete(stage.Completion("doomed"));
    Tweens::Float(stage.other, "Pos", 0, 1, 0.5f, Ease::Linear, stage.Recording("hidden")).OnComplete(stage.Completion("hidden"));
    stage.Step(2);
    stage.world.Destroy(stage.object);
    stage.other.SetActive(false);
    // The object lasts to the end of the frame, so its tween still steps once more.
    stage.Step(40);
    // Two steps before Destroy and one more in the frame that removes the object make three.
    EXPECT_EQ(stage.CountOf("doomed"), 3u);
    EXPECT_EQ(stage.CountOf("doomed done"), 0u);
    EXPECT_FALSE(doomed.IsRunning());
    EXPECT_EQ(stage.CountOf("hidden"), 30u);
    EXPECT_EQ(stage.CountOf("hidden done"), 1u);
    EXPECT_EQ(stage.Runner().RunningCount(), 0u);
}

TEST(TweenTest, CompletionMayStartTheNextTweenUnderTheSameNameWhichStepsFromTheNextFrame) {
    Stage stage;
    GameObject& marker = stage.object;
    // The next tween is started from inside the completion of the one holding the same name, so
    // the runner must accept new tweens while it is still working through a frame.
    Tweens::Float(marker, "Bounce", 0, 1, 0.05f, Ease::QuadOut, stage.Recording("down")).OnComplete([&] {
        stage.Note("down done");
        Tweens::Float(marker, "Bounce", 1, 0, 0.2f, Ease::QuadOut, stage.Recording("up")).OnComplete(stage.Completion("up"));
    });
    stage.Step(20);
    EXPECT_EQ(stage.events[2], "down@3");
    EXPECT_EQ(stage.events[3], "down done@3");
    // 0.05 s takes three frames, so "down" ends on frame 3. The new tween waits for frame 4 and
    // its 0.2 s takes 12 frames, 4 to 15.
    EXPECT_EQ(stage.events[4], "up@4");
    EXPECT_EQ(stage.events.back(), "up done@15");
    EXPECT_EQ(stage.CountOf("up"), 12u);
}

TEST(TweenTest, StepMayCancelOrReplaceItsOwnTween) {
    Stage stage;
    TweenHandle self;
    self = Tweens::Float(stage.object, "Self", 0, 1, 0.5f, Ease::Linear, [&](float) {
               stage.Note("cancelling");
               // The tween ends while its own step is on the call stack; the step count of one and
               // the absent completion show that this takes effect at once.
               self.Cancel();
           }).OnComplete(stage.Completion("cancelled"));
    Tweens::Float(stage.other, "Pos", 0, 1, 0.5f, Ease::Linear, [&](float) {
        stage.Note("replacing");
        // Starting this tween ends the one whose callback is running, yet the captured stage is
        // read again afterwards for OnComplete. The running callback therefore has to stay alive
        // until it returns.
        Tweens::Float(stage.other, "Pos", 0, 1, 0.1f, Ease::Linear, stage.Recording("replacement"))
            .OnComplete(stage.Completion("replacement"));
    }).OnComplete(stage.Completion("replaced"));
    stage.Step(30);
    EXPECT_EQ(stage.CountOf("cancelling"), 1u);
    EXPECT_EQ(stage.CountOf("cancelled done"), 0u);
    EXPECT_EQ(stage.CountOf("replacing"), 1u);
    EXPECT_EQ(stage.CountOf("replaced done"), 0u);
    EXPECT_EQ(stage.CountOf("replacement"), 6u);
    EXPECT_EQ(stage.CountOf("replacement done"), 1u);
    EXPECT_EQ(stage.Runner().RunningCount(), 0u);
}

TEST(TweenTest, TweensStepAndCompleteInStartOrderAndACallbackMayCancelOneDueLater) {
    Stage stage;
    // An empty step callback is allowed: such a tween still takes its time and completes, as the
    // ones below show.
    Tweens::Float(stage.object, "Gone", 0, 1, 0.1f, Ease::Linear, {});
    Tweens::Float(stage.object, "First", 0, 1, 0.1f, Ease::Linear, {}).OnComplete(stage.Completion("first"));
    // The cancelled tween's id is free again; the ones after must still complete after "first".
    Tweens::Cancel(stage.object, "Gone");
    Tweens::Float(stage.object, "Second", 0, 1, 0.1f, Ease::Linear, {}).OnComplete([&] {
        stage.Note("second done");
        // "Fourth" is due in this same frame but comes later in start order, so cancelling it here
        // must still prevent its completion.
        Tweens::Cancel(stage.object, "Fourth");
    });
    Tweens::Float(stage.object, "Third", 0, 1, 0.1f, Ease::Linear, {}).OnComplete(stage.Completion("third"));
    Tweens::Float(stage.object, "Fourth", 0, 1, 0.1f, Ease::Linear, {}).OnComplete(stage.Completion("fourth"));
    stage.Step(6);
    // Comparing the whole list checks the order, the shared frame 6 (0.1 s * 60) and the absence
    // of "fourth" in one go.
    EXPECT_EQ(stage.events, (std::vector<std::string>{"first done@6", "second done@6", "third done@6"}));
}

TEST(TweenTest, StaleHandlesDoNothingEvenAfterTheirSlotIsReused) {
    TweenHandle fromEarlierWorld;
    {
        Stage earlier;
        // This handle outlives the world its tween ran in, because the inner scope destroys that
        // Stage before the next one is made.
        fromEarlierWorld = Tweens::Float(earlier.object, "", 0, 1, 1, Ease::Linear, {});
    }
    Stage stage;
    // With no duration the tween ends in the next step, leaving a stale handle in the same world
    // before the running tween is started.
    TweenHandle finished = Tweens::Float(stage.object, "", 0, 1, 0, Ease::Linear, {});
    stage.Step();
    const TweenHandle running = Tweens::Float(stage.object, "Pos", 0, 1, 0.5f, Ease::Linear, stage.Recording("running"))
                                    .OnComplete(stage.Completion("running"));
    for (const TweenHandle& stale : {finished, fromEarlierWorld, TweenHandle()}) {
        EXPECT_FALSE(stale.IsRunning());
        // If one of these calls reached the running tween, the delay of ten seconds or the
        // replaced completion would upset the counts below. The chain also shows that the setters
        // can be called on a stale handle.
        stale.Delay(10).Unscaled().OnComplete([&] { stage.Note("wrong completion"); });
        stale.Cancel();
    }
    EXPECT_TRUE(running.IsRunning());
    stage.Step(30);
    EXPECT_EQ(stage.CountOf("running"), 30u);
    EXPECT_EQ(stage.CountOf("running done"), 1u);
    EXPECT_EQ(stage.CountOf("wrong completion"), 0u);
}

TEST(TweenTest, ExceptionInACallbackIsLoggedAndEndsOnlyThatTween) {
    Stage stage;
    Tweens::Float(stage.object, "Broken", 0, 1, 0.5f, Ease::Linear, [](float) { throw std::runtime_error("sprite missing"); })
        .OnComplete(stage.Completion("broken"));
    Tweens::Float(stage.object, "Fine", 0, 1, 0.5f, Ease::Linear, stage.Recording("fine")).OnComplete(stage.Completion("fine"));
    // The exception must not leave the world's step, and "Fine", which starts after the broken
    // tween, must still get all of its frames.
    ASSERT_NO_THROW(stage.Step(30));
    // The log entry has to name both the tween and its object, and to carry the exception's own
    // text as well.
    EXPECT_TRUE(Log::RecentlyLogged("'Broken' on 'Countdown'"));
    EXPECT_TRUE(Log::RecentlyLogged("sprite missing"));
    EXPECT_EQ(stage.CountOf("broken done"), 0u);
    EXPECT_EQ(stage.CountOf("fine done"), 1u);
}

}  // namespace
