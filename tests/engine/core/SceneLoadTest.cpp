/*
 * Follows a scene load from request to completion, and checks how objects are found by tag and by
 * type. A load starts at progress 0, reports 0.9 once it is ready, and swaps the scenes in a later
 * step if activation is allowed. The tests drive it by stepping the world, after the fixture has
 * registered the level under its name. The two tag tests use the plain world fixture, as they load
 * no scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "support/WorldFixture.hpp"

namespace {
class Marker : public Component {};
}  // namespace

class SceneLoadTest : public WorldTest {
protected:
    void SetUp() override {
        // The callback builds the level's contents: one track object with a Marker, which the load
        // test looks for after the swap.
        Scenes::Register("TestLevel", [](Scene& scene) {
            scene.CreateObject("track").AddComponent<Marker>();
        });
    }
};

TEST_F(SceneLoadTest, ALoadReportsProgressAndReplacesTheSceneButNotSurvivors) {
    Ref<GameObject> old = world->CreateObject("menu");
    GameObject& service = world->CreateObject("service");
    Ref<GameObject> survivor = service;
    // Only this object is marked to outlive the load, so the two references must differ after the
    // swap.
    world->DontDestroyOnLoad(service);

    auto load = world->LoadSceneAsync("TestLevel");
    EXPECT_FALSE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 0);
    int completions = 0;
    // Subscribed before the first step, so that the completion cannot be missed; the counter also
    // shows that it fires just once.
    load->onCompleted.Add([&]() { ++completions; });

    world->Step(1.f / 60);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_TRUE(old) << "the old scene stays while the new one is only ready";
    world->Step(1.f / 60);
    EXPECT_TRUE(load->isDone);
    EXPECT_TRUE(load->succeeded);
    EXPECT_FLOAT_EQ(load->progress, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(old);
    EXPECT_TRUE(survivor);
    EXPECT_EQ(world->ActiveScene().Name(), "TestLevel");
    EXPECT_NE(world->ActiveScene().Find("track"), nullptr);
    EXPECT_NE(world->FindObjectOfType<Marker>(), nullptr);
}

TEST_F(SceneLoadTest, ActivationCanBeHeldBack) {
    auto load = world->LoadSceneAsync("TestLevel");
    load->allowSceneActivation = false;
    // Two steps would finish a load that is free to activate, so five show that the flag is what
    // holds it at 0.9.
    StepFrames(5);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    load->allowSceneActivation = true;
    StepFrames(1);
    EXPECT_TRUE(load->isDone);
}

TEST_F(SceneLoadTest, AnUnknownSceneIsRefusedWithALogLine) {
    Log::ClearRecent();
    GameObject& kept = world->CreateObject("kept");
    auto load = world->LoadSceneAsync("NoSuchScene");
    // A refused load is done at once, so code that waits for isDone does not wait forever;
    // succeeded tells the two outcomes apart.
    EXPECT_TRUE(load->isDone);
    EXPECT_FALSE(load->succeeded);
    EXPECT_TRUE(Log::RecentlyLogged("Scene 'NoSuchScene' is not registered"));
    StepFrames(3);
    EXPECT_EQ(world->ActiveScene().Find("kept"), &kept);
    EXPECT_FALSE(world->IsLoadingScene());
}

TEST_F(WorldTest, TagsAndTypesAreFoundAcrossTheLoadedScenes) {
    GameObject& goal = world->CreateObject("track").CreateChild("goal");
    goal.SetTag("Goal");
    GameObject& service = world->CreateObject("service");
    service.AddComponent<Marker>();
    world->DontDestroyOnLoad(service);
    EXPECT_EQ(world->FindWithTag("Goal"), &goal);
    EXPECT_EQ(world->FindObjectOfType<Marker>(), service.GetComponent<Marker>());
    // Switched-off objects are hidden from both searches, unless FindObjectOfType is passed true.
    goal.SetActive(false);
    service.SetActive(false);
    EXPECT_EQ(world->FindWithTag("Goal"), nullptr);
    EXPECT_EQ(world->FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(world->FindObjectOfType<Marker>(true), nullptr);
}

// The search skips the walk while no object carries the tag: it must see each object take the
// tag on, give it up, be destroyed, and a second carrier outlive the first.
TEST_F(WorldTest, ATagIsFoundWhileAnObjectCarriesIt) {
    EXPECT_EQ(world->FindWithTag("Goal"), nullptr);
    GameObject& first = world->CreateObject("first");
    GameObject& second = world->CreateObject("second").CreateChild("inner");
    first.SetTag("Goal");
    first.SetTag("Goal");
    EXPECT_EQ(world->FindWithTag("Goal"), &first);
    first.SetTag("Finish");
    EXPECT_EQ(world->FindWithTag("Goal"), nullptr);
    EXPECT_EQ(world->FindWithTag("Finish"), &first);
    second.SetTag("Goal");
    first.SetTag("Goal");
    // second took the tag before first did, yet first is returned, so the order of tagging does
    // not decide the result.
    EXPECT_EQ(world->FindWithTag("Goal"), &first);
    world->Destroy(first);
    StepFrames(1);
    EXPECT_EQ(world->FindWithTag("Goal"), &second);
    EXPECT_EQ(world->FindWithTag("Finish"), nullptr);
    // The tagged object is the child; destroying its parent must take the child along and give up
    // its tag too.
    world->Destroy(*second.Parent());
    StepFrames(1);
    EXPECT_EQ(world->FindWithTag("Goal"), nullptr);
    GameObject& plain = world->CreateObject("plain");
    // The earlier objects are gone, and an object that was never tagged is found by the default
    // tag.
    EXPECT_EQ(world->FindWithTag(GameObject::DEFAULT_TAG), &plain);
}
