/*
 * Runs HeadlessLoop on the fixture's world and checks what ends a run: the frame limit, the
 * isFinished condition or a quit request made by a component during Update.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.hpp"
#include "engine/platform/HeadlessLoop.hpp"
#include "support/WorldFixture.hpp"

namespace {

class QuitAfter : public Component {
public:
    explicit QuitAfter(uint64_t frameCount) : frames(frameCount) {}
    void Update() override {
        if (GetTime().frameCount >= frames) Application::RequestQuit();
    }
    void OnApplicationQuit() override { toldToQuit = true; }
    uint64_t frames;
    bool toldToQuit = false;
};

}  // namespace

using HeadlessLoopTest = WorldTest;

TEST_F(HeadlessLoopTest, RunsFixedFramesUntilTheLimitOrACondition) {
    HeadlessLoop loop;
    loop.maxFrames = 120;
    EXPECT_EQ(loop.Run(*world), 120u);
    EXPECT_NEAR(world->time.time, 2.0, 1e-4) << "every frame is exactly one sixtieth of a second";

    // Frame counting restarts at zero. With maxFrames 0 no limit applies, so the condition alone
    // ends the run at frame 30.
    World::Current()->time = {};
    loop.maxFrames = 0;
    loop.isFinished = [&] { return world->time.frameCount == 30; };
    EXPECT_EQ(loop.Run(*world), 30u);
}

TEST_F(HeadlessLoopTest, StopsWhenTheGameAsksToQuitAndTellsComponents) {
    // The quit request lives outside the world, so it is cleared before and after to keep runs
    // independent.
    Application::ClearQuitRequest();
    auto& quitter = world->CreateObject("quitter").AddComponent<QuitAfter>(10);
    HeadlessLoop loop;
    EXPECT_EQ(loop.Run(*world), 10u);
    EXPECT_TRUE(quitter.toldToQuit);
    Application::ClearQuitRequest();
}
