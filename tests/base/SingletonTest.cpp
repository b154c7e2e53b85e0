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

TEST_F(SingletonTest, TheFirstCallMakesAnObjectThatSurvivesSceneLoads) {
    FakeService* first = FakeService::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Object().Name(), "FakeService (Singleton)");
    EXPECT_EQ(&first->Object().GetScene(), &world->PersistentScene());
    EXPECT_EQ(FakeService::Instance(), first);

    world->LoadSceneAsync("Next");
    StepFrames(2);
    EXPECT_EQ(world->ActiveScene().Name(), "Next");
    EXPECT_EQ(FakeService::Instance(), first);
}

TEST_F(SingletonTest, AnInstancePlacedInASceneIsFoundAndNotMarkedToSurvive) {
    GameObject& placed = world->CreateObject("placed");
    auto& service = placed.AddComponent<OtherService>();
    EXPECT_EQ(OtherService::Instance(), &service);
    EXPECT_EQ(&placed.GetScene(), &world->ActiveScene());

    world->LoadSceneAsync("Next");
    StepFrames(2);
    OtherService* remade = OtherService::Instance();
    ASSERT_NE(remade, nullptr) << "a service lost with its scene is made again on the next call";
    EXPECT_EQ(remade->Object().Name(), "OtherService (Singleton)");
}

TEST_F(SingletonTest, NothingIsFoundOrMadeWhileQuitting) {
    ASSERT_NE(FakeService::Instance(), nullptr);
    world->Quit();
    EXPECT_EQ(FakeService::Instance(), nullptr);
    EXPECT_EQ(OtherService::Instance(), nullptr) << "a service not yet made is not made during quit either";
}

TEST(SingletonWithoutWorldTest, ThereIsNoInstanceWithoutARunningWorld) {
    EXPECT_EQ(FakeService::Instance(), nullptr);
}
