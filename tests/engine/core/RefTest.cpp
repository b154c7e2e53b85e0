/*
 * Checks that a Ref stops resolving once its target is destroyed, even when the slot is used
 * again, and that tearing down the world releases what it held. Destruction takes effect when the
 * world steps, so the tests step it before they expect empty references.
 */
#include <gtest/gtest.h>

#include "support/WorldFixture.hpp"

namespace {
class Marker : public Component {};
}  // namespace

using RefTest = WorldTest;

TEST_F(RefTest, ReferencesReadAsNoneOnceTheTargetIsDestroyed) {
    GameObject& object = world->CreateObject("bike");
    Ref<GameObject> objectRef = object;
    Ref<Marker> componentRef = object.AddComponent<Marker>();
    // A reference to the base type, made from the derived one, must expire together with it.
    Ref<Component> baseRef = componentRef;

    world->Destroy(object);
    EXPECT_TRUE(objectRef) << "the object lives until the end of the frame";
    EXPECT_TRUE(object.IsDestroyRequested());
    world->Step(1.f / 60);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
}

TEST_F(RefTest, AReusedSlotDoesNotReviveAnOldReference) {
    Ref<GameObject> stale;
    {
        GameObject& first = world->CreateObject("first");
        stale = first;
        world->Destroy(first);
        world->Step(0);
    }
    // The freed slot goes to the next object; the generation tells them apart.
    GameObject& second = world->CreateObject("second");
    // Equal indices prove that the slot really was reused; otherwise the next check would show
    // nothing about generations.
    EXPECT_EQ(Ref<GameObject>(second).GetHandle().index, stale.GetHandle().index);
    EXPECT_FALSE(stale);
    EXPECT_EQ(Ref<GameObject>(nullptr).Get(), nullptr);
}

TEST_F(RefTest, TheWorldLeavesNothingTrackedBehind) {
    const size_t before = Tracked::LiveCount();
    GameObject& object = world->CreateObject("root");
    object.AddComponent<Marker>();
    object.CreateChild("child").AddComponent<Marker>();
    // Four tracked items: two game objects with one Marker each.
    EXPECT_EQ(Tracked::LiveCount(), before + 4);
    world.reset();
    EXPECT_EQ(Tracked::LiveCount(), before) << "world teardown releases every object and component";
}
