/*
 * Pins down when a component-based singleton is found, when its lookup yields null and when it
 * stops the run. A missing service is fatal while a world runs, but gives null during quit or
 * without a world.
 */
#include <gtest/gtest.h>

#include "base/Singleton.hpp"
#include "support/WorldFixture.hpp"

namespace {

class FakeService : public Singleton<FakeService> {};

class OtherService : public Singleton<OtherService> {};

}  // namespace

class SingletonTest : public WorldTest {
protected:
    void SetUp() override { Scenes::Register("Next", [](Scene&) {}); }
};

TEST_F(SingletonTest, TheInstanceMadeIsFoundAndOutlivesSceneLoadsWhenKept) {
    GameObject& object = world->CreateObject("service");
    // Must come before the load, which would otherwise take the object away with its scene.
    world->DontDestroyOnLoad(object);
    auto& service = object.AddComponent<FakeService>();
    EXPECT_EQ(FakeService::Instance(), &service);

    world->LoadSceneAsync("Next");
    // The load is asynchronous, so frames have to run before the new scene is the active one.
    StepFrames(2);
    EXPECT_EQ(world->ActiveScene().Name(), "Next");
    EXPECT_EQ(FakeService::Instance(), &service);
}

// Nothing makes a service on first use: a missing one stops the run with its name.
TEST_F(SingletonTest, AServiceNobodyMadeStopsTheRunNamingIt) {
    EXPECT_DEATH(static_cast<void>(OtherService::Instance()), "the service OtherService is used before");
    world->CreateObject("other").AddComponent<FakeService>();
    EXPECT_DEATH(static_cast<void>(OtherService::Instance()), "OtherService") << "another service is no stand-in";
}

TEST_F(SingletonTest, NothingIsFoundWhileQuitting) {
    world->CreateObject("service").AddComponent<FakeService>();
    // Without this, the null after Quit could just mean that the service was never found.
    ASSERT_NE(FakeService::Instance(), nullptr);
    world->Quit();
    EXPECT_EQ(FakeService::Instance(), nullptr);
    EXPECT_EQ(OtherService::Instance(), nullptr) << "a service never made is no fault during quit";
}

// A plain TEST has no fixture, so no world is set up here.
TEST(SingletonWithoutWorldTest, ThereIsNoInstanceWithoutARunningWorld) {
    EXPECT_EQ(FakeService::Instance(), nullptr);
}
