/*
 * Checks world placement, reparenting and activity in trees of game objects. The tests set local
 * values on parents and children, then read back the world values that follow from the chain of
 * parents.
 */
#include <gtest/gtest.h>

#include "support/WorldFixture.hpp"

namespace {

// A tolerance of a thousandth on each axis absorbs the rounding of turns and scales.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

}  // namespace

using TransformTest = WorldTest;

TEST_F(TransformTest, ChildrenFollowTheirParentsPositionRotationAndScale) {
    GameObject& parent = world->CreateObject("parent");
    parent.GetTransform().localPosition = {100, 50, 2};
    parent.GetTransform().localRotationDegrees = 90;
    parent.GetTransform().localScale = {2, 2, 1};
    GameObject& child = parent.CreateChild("child");
    child.GetTransform().localPosition = {10, 0, 1};

    // 10 right, doubled and turned a quarter counter-clockwise, is 20 up.
    ExpectNear(child.GetTransform().Position(), {100, 70, 3});
    EXPECT_FLOAT_EQ(child.GetTransform().RotationDegrees(), 90);
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 1});

    const Vec3 world_point{130, 80, 5};
    // The point goes into the child's space and back, so the two conversions must undo each other
    // through the parent's turn and scale.
    ExpectNear(child.GetTransform().TransformPoint(child.GetTransform().InverseTransformPoint(world_point)),
               world_point);

    // This sets the world position, so the local one has to be worked out through the turned and
    // scaled parent.
    child.GetTransform().SetPosition({0, 0, 0});
    ExpectNear(child.GetTransform().Position(), {0, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementWhenAsked) {
    GameObject& first = world->CreateObject("first");
    first.GetTransform().localPosition = {50, 0, 0};
    GameObject& second = world->CreateObject("second");
    second.GetTransform().localPosition = {0, 200, 0};
    second.GetTransform().localRotationDegrees = 45;
    GameObject& child = first.CreateChild("child");
    child.GetTransform().localPosition = {10, 10, 0};

    // With true the child stays where it is in the world, at 50 + 10 and 0 + 10, and its local
    // rotation must make up for the new parent's 45 degrees.
    child.SetParent(&second, true);
    ExpectNear(child.GetTransform().Position(), {60, 10, 0});
    EXPECT_NEAR(child.GetTransform().RotationDegrees(), 0, 1e-4f);
    EXPECT_EQ(child.Parent(), &second);
    EXPECT_EQ(first.ChildCount(), 0u);

    // With false the local values are kept; without a parent they now are the world values.
    child.SetParent(nullptr, false);
    ExpectNear(child.GetTransform().Position(), child.GetTransform().localPosition);
    // The three roots are first, second and the detached child.
    EXPECT_EQ(world->ActiveScene().Roots().size(), 3u);
    EXPECT_EQ(world->ActiveScene().Find("child"), &child);
}

TEST_F(TransformTest, ActivityFollowsTheHierarchy) {
    GameObject& root = world->CreateObject("root");
    GameObject& middle = root.CreateChild("middle");
    GameObject& leaf = middle.CreateChild("leaf");
    middle.SetActive(false);
    EXPECT_TRUE(root.ActiveInHierarchy());
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    // A parent that is switched off does not touch the child's own flag, only its effective state.
    EXPECT_TRUE(leaf.ActiveSelf());

    GameObject& other = world->CreateObject("other");
    leaf.SetParent(&other);
    EXPECT_TRUE(leaf.ActiveInHierarchy()) << "moving out from under an inactive parent activates";
    other.SetActive(false);
    root.SetActive(false);
    middle.SetActive(true);
    // Its own flag is on again, but root above it is still off.
    EXPECT_FALSE(middle.ActiveInHierarchy());
    // Both lookups must also find objects that are inactive.
    EXPECT_EQ(root.FindChild("middle"), &middle);
    EXPECT_EQ(world->ActiveScene().Find("other/leaf"), &leaf);
}
