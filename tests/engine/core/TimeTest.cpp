/*
 * Checks how frame time turns into physics steps and how the world clock runs under a time scale.
 * A counting component tallies its FixedUpdate calls while the parameterized test plays frames of
 * a given length and scale. FixedStepAccumulator is also tested alone, since it must carry unused
 * time from one frame to the next.
 */
#include <gtest/gtest.h>

#include "support/WorldFixture.hpp"

namespace {

// Counts physics steps and remembers the frame time seen inside them.
class StepCounter : public Component {
public:
    void FixedUpdate() override {
        ++steps;
        // Kept for later, because within a physics step deltaTime must read as the fixed step and
        // not as the frame's length.
        seenDelta = GetTime().deltaTime;
    }
    int steps = 0;
    float seenDelta = 0;
};

struct StepCase {
    const char* name;
    float frameSeconds;
    int frames;
    float timeScale;
    int expectedSteps;
};

// googletest finds this overload and prints the case's name in place of its raw bytes.
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

}  // namespace

class FixedStepTest : public WorldTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepTest, RunsTheRightNumberOfPhysicsSteps) {
    const StepCase& c = GetParam();
    auto& counter = world->CreateObject("counter").AddComponent<StepCounter>();
    world->Step(0);  // lets the component start
    world->time.timeScale = c.timeScale;
    StepFrames(c.frames, c.frameSeconds);
    EXPECT_EQ(counter.steps, c.expectedSteps);
    if (counter.steps > 0) {
        EXPECT_FLOAT_EQ(counter.seenDelta, world->time.fixedDeltaTime);
    }
}

// The counts follow from 60 steps per game second: HalfSpeed plays 60 frames of 1/60 s at scale
// 0.5, which is half a game second and so 30 steps.
INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepTest,
    ::testing::Values(StepCase{"SixtyHertz", 1.f / 60, 60, 1, 60}, StepCase{"ThirtyHertz", 1.f / 30, 30, 1, 60},
                      StepCase{"HundredTwentyHertz", 1.f / 120, 120, 1, 60}, StepCase{"HalfSpeed", 1.f / 60, 60, 0.5f, 30},
                      StepCase{"Paused", 1.f / 60, 60, 0, 0},
                      // A long stall counts as a third of a second, and at most 8 steps run per frame.
                      StepCase{"StallIsCapped", 5.f, 1, 1, 8}, StepCase{"NegativeFrameIgnored", -1.f, 10, 1, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(WorldTest, TheClockSeparatesGameTimeFromUnscaledTime) {
    world->time.timeScale = 0.5f;
    StepFrames(60);
    EXPECT_NEAR(world->time.time, 0.5, 1e-5);
    EXPECT_NEAR(world->time.unscaledTime, 1.0, 1e-5);
    EXPECT_FLOAT_EQ(world->time.deltaTime, FRAME * 0.5f);
    EXPECT_FLOAT_EQ(world->time.unscaledDeltaTime, FRAME);
    EXPECT_EQ(world->time.frameCount, 60u);
}

TEST(FixedStepAccumulatorTest, CarriesTheRemainderBetweenFrames) {
    FixedStepAccumulator accumulator;
    EXPECT_EQ(accumulator.Advance(0.025, 0.01), 2);
    // 0.025 holds two steps of 0.01 and leaves 0.005; another 0.005 then completes a third.
    EXPECT_NEAR(accumulator.Remainder(), 0.005, 1e-9);
    EXPECT_EQ(accumulator.Advance(0.005, 0.01), 1);
    EXPECT_EQ(accumulator.Advance(1.0, 0.0), 0) << "a zero step never divides";
}
