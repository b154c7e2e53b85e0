/*
 * Drives the object pool through preloading, spawning, despawning and outside destruction. The
 * fixture's builder counts real creations, which lets a test tell a reused instance from a new
 * one, and the number in an instance's name shows when it was created.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "base/SimplePool.hpp"
#include "support/WorldFixture.hpp"

namespace {

// Pools live for the whole run, keyed by template, so each test registers a template of its own.
class SimplePoolTest : public WorldTest {
protected:
    int built = 0;
    // The running test's name serves as the template's key, and instance names are built from it
    // too.
    const Prefab& coin = Prefabs::Register(::testing::UnitTest::GetInstance()->current_test_info()->name(),
                                           [this](GameObject& root) {
                                               // Runs once for each instance created, not for each
                                               // spawn, so reuse leaves the count alone.
                                               ++built;
                                               root.SetTag("Coin");
                                           });
    [[nodiscard]] std::string NameOf(int number) const { return coin.name + " (" + std::to_string(number) + ")"; }
};

}  // namespace

TEST_F(SimplePoolTest, SpawnAfterPreloadReusesAParkedInstanceAtTheRequestedPlace) {
    SimplePool::Preload(coin, 2);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(SimplePool::ParkedCount(coin), 2u);

    GameObject& instance = SimplePool::Spawn(coin, {300, 40, 1}, 30);
    EXPECT_EQ(built, 2) << "nothing new is created while parked instances exist";
    EXPECT_TRUE(instance.ActiveSelf());
    EXPECT_EQ(instance.GetTransform().Position(), (Vec3{300, 40, 1}));
    EXPECT_FLOAT_EQ(instance.GetTransform().RotationDegrees(), 30);
    EXPECT_EQ(SimplePool::ParkedCount(coin), 1u);

    // One instance is parked and two are asked for, so a single one is built: 2 + 1 = 3. Adding
    // the full quantity would give 4 built and 3 parked.
    SimplePool::Preload(coin, 2);
    EXPECT_EQ(SimplePool::ParkedCount(coin), 2u) << "preloading tops up to the quantity, reusing what is parked";
    EXPECT_EQ(built, 3);
}

TEST_F(SimplePoolTest, InstancesAreNumberedAndTheLastParkedIsReusedFirst) {
    GameObject& first = SimplePool::Spawn(coin, {}, 0);
    GameObject& second = SimplePool::Spawn(coin, {}, 0);
    GameObject& third = SimplePool::Spawn(coin, {}, 0);
    EXPECT_EQ(first.Name(), NameOf(1));
    EXPECT_EQ(second.Name(), NameOf(2));
    EXPECT_EQ(third.Name(), NameOf(3));

    SimplePool::Despawn(second);
    EXPECT_FALSE(second.ActiveSelf());
    SimplePool::Despawn(second);  // parked already: must not be handed out twice
    EXPECT_EQ(SimplePool::ParkedCount(coin), 1u);
    // The one parked instance comes back first. With the pool then empty, the next spawn builds
    // number 4, as numbering goes on from the three already created.
    EXPECT_EQ(&SimplePool::Spawn(coin, {}, 0), &second);
    EXPECT_EQ(SimplePool::Spawn(coin, {}, 0).Name(), NameOf(4));
}

TEST_F(SimplePoolTest, DestroyedParkedInstancesAreSkipped) {
    GameObject& doomed = SimplePool::Spawn(coin, {}, 0);
    SimplePool::Despawn(doomed);
    world->Destroy(doomed);  // as a scene change would
    world->Step(0);
    // The pool must pass over the destroyed instance and build another. It gets number 2, so the
    // number of the lost one is not given out again.
    GameObject& fresh = SimplePool::Spawn(coin, {5, 5, 0}, 0);
    EXPECT_EQ(fresh.Name(), NameOf(2));
    EXPECT_EQ(built, 2);
}

TEST_F(SimplePoolTest, DespawningAnObjectFromOutsideThePoolDestroysIt) {
    // Emptied first, so that an equal message logged earlier cannot satisfy the check below.
    Log::ClearRecent();
    GameObject& stray = world->CreateObject("Stray");
    // Taken while the object lives. It reads false once the object is gone, when the plain
    // reference could no longer be used.
    Ref<GameObject> ref = stray;
    SimplePool::Despawn(stray);
    EXPECT_TRUE(Log::RecentlyLogged("Object 'Stray' wasn't spawned from a pool. Destroying it instead."));
    world->Step(0);
    EXPECT_FALSE(ref);
}
