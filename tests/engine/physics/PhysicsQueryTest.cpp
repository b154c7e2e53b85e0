/*
 * Ray casts, circle sweeps and height bounds are checked against small scenes whose answers can be
 * worked out by hand. Each scene is built from flat edges, boxes and circles in the fixture's
 * world, then questioned through the static Physics calls, so the tests depend on the fixture's
 * world being the one those calls look at. Layers decide what a query sees, and the mask helpers
 * that build those filters are tested first. Later cases move, reshape, disable and destroy
 * colliders between queries, some after an explicit sync or a frame step.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CircleCollider.hpp"
#include "engine/physics/EdgeCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "support/WorldFixture.hpp"

namespace {

constexpr Vec2 DOWN{0, -1};

// Gives the tests a ready world plus a ground whose top is exactly known, so an expected distance
// is simply the start height minus y.
class PhysicsQueryTest : public WorldTest {
protected:
    // A flat edge from x -500 to 500 at height y, on the given layer.
    GameObject& Ground(float y, const char* layer = "Lane0") {
        GameObject& object = world->CreateObject("ground");
        object.SetLayer(PhysicsLayers::NameToLayer(layer));
        object.GetTransform().localPosition = {0, y, 0};
        // The points are local and lie at height 0; the height comes from the transform alone,
        // which lets a test move the ground without touching its shape.
        object.AddComponent<EdgeCollider>(std::vector<Vec2>{{-500, 0}, {500, 0}});
        return object;
    }
};

TEST(PhysicsLayersTest, NamesMapToIndicesAndMasks) {
    EXPECT_EQ(PhysicsLayers::NameToLayer("Default"), PhysicsLayers::DEFAULT);
    const int lane3 = PhysicsLayers::NameToLayer("Lane3");
    ASSERT_GE(lane3, 0);
    EXPECT_EQ(PhysicsLayers::LayerToName(lane3), "Lane3");
    EXPECT_EQ(PhysicsLayers::NameToLayer("Lane5"), -1);
    EXPECT_EQ(PhysicsLayers::NameToLayer(""), -1);
    EXPECT_EQ(PhysicsLayers::LayerToName(99), "");
    // An unknown name adds nothing to the mask, so the known one still works.
    EXPECT_EQ(PhysicsLayers::GetMask({"Lane3", "NoSuchLayer"}), PhysicsLayers::MaskOf(lane3));
    // The index of a failed lookup can be passed on directly: it selects no layer.
    EXPECT_EQ(PhysicsLayers::MaskOf(-1), PhysicsLayers::NONE);
}

TEST_F(PhysicsQueryTest, RayReturnsTheFirstHitSeenThroughTheMask) {
    GameObject& low = Ground(0, "Lane0");
    GameObject& high = Ground(100, "Lane1");

    // Going down from y 300, the ray meets Lane1 at 100 after 200 units, before Lane0 at 0 after
    // 300. The lower ground was created first, so creation order would give the wrong answer.
    const RaycastHit any = Physics::Raycast({10, 300}, DOWN, 1000);
    ASSERT_TRUE(any);
    EXPECT_EQ(&any.collider->Object(), &high);
    EXPECT_NEAR(any.point.x, 10, 1e-3);
    EXPECT_NEAR(any.point.y, 100, 1e-3);
    EXPECT_NEAR(any.distance, 200, 1e-3);
    EXPECT_NEAR(any.normal.y, 1, 1e-5) << "the normal faces the caster";

    const RaycastHit lane0 = Physics::Raycast({10, 300}, DOWN, 1000, PhysicsLayers::GetMask({"Lane0"}));
    ASSERT_TRUE(lane0);
    EXPECT_EQ(&lane0.collider->Object(), &low);
    EXPECT_NEAR(lane0.distance, 300, 1e-3);

    // A length of 250 ends at y 50, still 50 above the Lane0 ground; the higher ground it crosses
    // is masked out.
    EXPECT_FALSE(Physics::Raycast({10, 300}, DOWN, 250, PhysicsLayers::GetMask({"Lane0"}))) << "too short";
    EXPECT_FALSE(Physics::Raycast({10, 300}, DOWN, 1000, PhysicsLayers::GetMask({"Lane2"})));

    const RaycastHit fromBelow = Physics::Raycast({0, -50}, {0, 1}, 100);
    ASSERT_TRUE(fromBelow) << "edges are two-sided";
    EXPECT_NEAR(fromBelow.normal.y, -1, 1e-5);
}

TEST_F(PhysicsQueryTest, RaysHitBoxesAndCirclesOnTheirSurface) {
    GameObject& box = world->CreateObject("box");
    box.GetTransform().localPosition = {0, 0, 0};
    box.AddComponent<BoxCollider>(Vec2{200, 100});
    GameObject& circle = world->CreateObject("circle");
    circle.GetTransform().localPosition = {1000, 0, 0};
    circle.AddComponent<CircleCollider>(50.f).SetOffset({0, 20});

    const RaycastHit boxHit = Physics::Raycast({0, 500}, DOWN, 1000);
    ASSERT_TRUE(boxHit);
    // The size is the full extent: a height of 100 centred on 0 puts the top at 50.
    EXPECT_NEAR(boxHit.point.y, 50, 0.5);
    const RaycastHit circleHit = Physics::Raycast({1000, 500}, DOWN, 1000);
    ASSERT_TRUE(circleHit);
    // Centre 0 plus offset 20 plus radius 50 makes the top 70.
    EXPECT_NEAR(circleHit.point.y, 70, 0.5);
    EXPECT_EQ(&circleHit.collider->Object(), &circle);
}

TEST_F(PhysicsQueryTest, CollidersFollowTheirObjectsWithoutRebuilding) {
    GameObject& piece = Ground(0);
    ASSERT_TRUE(Physics::Raycast({0, 100}, DOWN, 200));

    // A pooled piece is moved to a new place along the track.
    piece.GetTransform().localPosition = {2000, 50, 0};
    // The position was written directly to the transform, and no frame runs before the next query,
    // so the sync is what carries the move over.
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({0, 100}, DOWN, 200));
    const RaycastHit moved = Physics::Raycast({2000, 100}, DOWN, 200);
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved.point.y, 50, 1e-3);

    // The next frame sees moves without an explicit sync, also through a rotated, scaled parent.
    GameObject& parent = world->CreateObject("parent");
    parent.GetTransform().localPosition = {-3000, 0, 0};
    parent.GetTransform().localRotationDegrees = 90;
    piece.SetParent(&parent, false);
    piece.GetTransform().localPosition = {0, 0, 0};
    // Halving local x shortens the edge from -500..500 to -250..250 before the parent's quarter
    // turn stands it upright.
    piece.GetTransform().localScale = {0.5f, 1, 1};
    StepFrames(1);
    // Turned a quarter: the edge now runs vertically from y -250 to 250 at x -3000.
    const RaycastHit sideways = Physics::Raycast({-3200, 200}, {1, 0}, 400);
    ASSERT_TRUE(sideways);
    EXPECT_NEAR(sideways.point.x, -3000, 1e-2);
    EXPECT_NEAR(sideways.normal.x, -1, 1e-4);
    // At y 300 the ray passes above the end at 250; unscaled, the edge would reach 500 and be hit.
    EXPECT_FALSE(Physics::Raycast({-3200, 300}, {1, 0}, 400)) << "scaled to half its length";
}

TEST_F(PhysicsQueryTest, TheTopWithinABoxBoundsWhatRaysInItCanMeet) {
    const LayerMask lane0 = PhysicsLayers::GetMask({"Lane0"});
    const LayerMask lane1 = PhysicsLayers::GetMask({"Lane1"});
    // Minus infinity is the answer for a box that nothing visible reaches into, lower than any
    // height a ray could have.
    const float none = -std::numeric_limits<float>::infinity();
    GameObject& low = Ground(0, "Lane0");
    Ground(100, "Lane1");

    // Never below the top of what may reach in, and at most the tree's slack (a tenth of a metre)
    // and a unit of rounding above it.
    const float top0 = Physics::TopWithin({-10, -50}, {10, 500}, lane0);
    EXPECT_GE(top0, 0);
    EXPECT_LE(top0, 12);
    const float top1 = Physics::TopWithin({-10, -50}, {10, 500}, lane1);
    EXPECT_GE(top1, 100);
    EXPECT_LE(top1, 112);
    EXPECT_GE(Physics::TopWithin({-10, -50}, {10, 500}), 100) << "every layer";
    EXPECT_EQ(Physics::TopWithin({-10, -50}, {10, 500}, PhysicsLayers::GetMask({"Lane2"})), none);
    EXPECT_EQ(Physics::TopWithin({700, -50}, {800, 500}, lane0), none) << "beside the ground's end at 500";
    EXPECT_EQ(Physics::TopWithin({-10, 200}, {10, 500}, lane0), none) << "above the ground";

    // A ray that stays above the bound meets nothing; one that reaches below it meets the ground.
    EXPECT_FALSE(Physics::Raycast({0, top0 + 50}, DOWN, 49.9f, lane0));
    // This ray ends at y -10, just through the ground at 0, while the one before stopped 0.1 above
    // the bound.
    EXPECT_TRUE(Physics::Raycast({0, top0 + 50}, DOWN, top0 + 60, lane0));

    // The bound follows a moved collider, as the rays do.
    low.GetTransform().localPosition = {0, 300, 0};
    Physics::SyncTransforms();
    EXPECT_GE(Physics::TopWithin({-10, -50}, {10, 500}, lane0), 300);

    // A box that cannot be placed rules nothing out.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Plus infinity keeps a caller that skips rays above the bound from skipping this one; minus
    // infinity would wrongly report empty space.
    EXPECT_EQ(Physics::TopWithin({nan, -50}, {10, 500}, lane0), std::numeric_limits<float>::infinity());
}

TEST_F(PhysicsQueryTest, InactiveAndDestroyedCollidersAreNotHit) {
    GameObject& piece = Ground(0);
    auto& edge = *piece.GetComponent<EdgeCollider>();
    piece.SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 100}, DOWN, 200));
    piece.SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 100}, DOWN, 200));
    // Here the object stays active and only the component is switched off, which must hide the
    // collider just as well.
    edge.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 100}, DOWN, 200));
    edge.SetEnabled(true);

    // New points take effect on the very next ray, with neither a sync nor a frame between.
    edge.SetPoints({{-500, 30}, {500, 30}});
    const RaycastHit reshaped = Physics::Raycast({0, 100}, DOWN, 200);
    ASSERT_TRUE(reshaped);
    EXPECT_NEAR(reshaped.point.y, 30, 1e-3);

    world->Destroy(piece);
    // The frame lets the destruction take effect; nothing is claimed about a ray cast before it.
    StepFrames(1);
    EXPECT_FALSE(Physics::Raycast({0, 100}, DOWN, 200));
}

TEST_F(PhysicsQueryTest, BadQueriesGiveNoHit) {
    // A proper ray from y 100 down 200 would hit this ground, so each miss below comes from the
    // one bad argument.
    Ground(0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Vec2 origin;
        Vec2 direction;
        float distance;
    };
    const Case cases[] = {
        {"zero direction", {0, 100}, {0, 0}, 200},
        {"zero length", {0, 100}, DOWN, 0},
        {"negative length", {0, 100}, DOWN, -200},
        {"not-a-number origin", {nan, 100}, DOWN, 200},
        {"not-a-number direction", {0, 100}, {nan, -1}, 200},
        {"infinite length", {0, 100}, DOWN, inf},
    };
    std::vector<RaycastHit> hits;
    for (const Case& c : cases) {
        EXPECT_FALSE(Physics::Raycast(c.origin, c.direction, c.distance)) << c.name;
        // A sweep of zero length is left out, as this test claims nothing about it.
        if (c.distance != 0) {
            EXPECT_EQ(Physics::CircleCastAll(c.origin, 10, c.direction, c.distance, PhysicsLayers::ALL, hits), 0u)
                << c.name;
        }
    }
    EXPECT_EQ(Physics::CircleCastAll({0, 5}, nan, {0, 1}, 1, PhysicsLayers::ALL, hits), 0u);
    EXPECT_EQ(Physics::CircleCastAll({0, 5}, -3, {0, 1}, 1, PhysicsLayers::ALL, hits), 0u);
    // The same vector went through every rejected sweep, so none of them may have left an entry in
    // it.
    EXPECT_TRUE(hits.empty());
}

TEST_F(PhysicsQueryTest, CircleSweepReturnsEveryHitNearestFirstWithOverlapsAtZero) {
    auto pickup = [&](const char* tag, Vec3 position) -> GameObject& {
        GameObject& object = world->CreateObject(tag);
        object.SetTag(tag);
        object.GetTransform().localPosition = position;
        object.AddComponent<CircleCollider>(20.f);
        return object;
    };
    // Created farthest first, so the expected order can only come from sorting by distance.
    GameObject& far = pickup("Coin", {0, 300, 0});
    GameObject& overlapping = pickup("RewardBox", {30, 0, 0});
    GameObject& near = pickup("Coin", {0, 150, 0});
    pickup("Coin", {500, 0, 0});  // beside the path
    Ground(-200);                 // below the start, out of reach

    std::vector<RaycastHit> hits;
    // A hit needs centres within 40 + 20 = 60. The box at x 30 overlaps at the start, the coins at
    // 150 and 300 are touched after 90 and 240, and the coin at x 500 is never reached.
    ASSERT_EQ(Physics::CircleCastAll({0, 0}, 40, {0, 1}, 400, PhysicsLayers::ALL, hits), 3u);
    EXPECT_EQ(&hits[0].collider->Object(), &overlapping);
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(&hits[1].collider->Object(), &near);
    EXPECT_NEAR(hits[1].distance, 150 - 60, 1.5);
    EXPECT_LT(hits[1].normal.y, 0) << "the normal faces the caster";
    EXPECT_EQ(&hits[2].collider->Object(), &far);
    EXPECT_TRUE(hits[2].collider->Object().CompareTag("Coin"));

    // The pickup sweep of the bike: a short hop upwards finds only what it overlaps.
    ASSERT_EQ(Physics::CircleCastAll({0, 0}, 40, {0, 1}, 1, PhysicsLayers::ALL, hits), 1u);
    // The near coin would need 90 units of travel, so a sweep of 1 leaves only the overlap.
    EXPECT_EQ(&hits[0].collider->Object(), &overlapping);
    // The pickups were given no lane, and the ground that is on Lane0 lies behind the sweep.
    EXPECT_EQ(Physics::CircleCastAll({0, 0}, 40, {0, 1}, 400, PhysicsLayers::GetMask({"Lane0"}), hits), 0u);
}

}  // namespace
