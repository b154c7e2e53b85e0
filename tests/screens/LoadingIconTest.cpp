/*
 * Checks where a loading icon places itself when its object becomes active: in the camera's bottom
 * right corner, inset by its own scaled size, or where it already stood if a position was
 * authored. Each case builds a new object under one shared camera.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "screens/LoadingIcon.hpp"
#include "support/WorldFixture.hpp"

namespace {

// Opaque white, at four bytes a pixel.
Sprite Square(int pixels) {
    Sprite sprite;
    sprite.texture = Texture::FromPixels("square", pixels, pixels,
                                         std::vector<uint8_t>(static_cast<size_t>(pixels * pixels * 4), 255));
    return sprite;
}

}  // namespace

TEST_F(WorldTest, TheLoadingIconSitsInTheBottomRightCornerUnlessPlacedByHand) {
    auto& camera = world->CreateObject("camera").AddComponent<Camera>();
    // The view reaches 360 up and down and 360 x 16/9 = 640 to each side, which are the edges used
    // in the expected positions.
    camera.orthographicSize = 360;
    camera.aspectOverride = 16.f / 9.f;

    struct Case {
        const char* name;
        Vec2 authored;
        Vec3 scale;
        Vec3 expected;
    };
    // Half extents 20 x 20 (a 40-pixel square), or 40 x 10 when scaled (2, 0.5).
    const Case cases[] = {
        {"computed", {0, 0}, {1, 1, 1}, {640 - 1.15f * 20, 1.5f * 20 - 360, 0}},
        {"computed with the object's scale", {0, 0}, {2, 0.5f, 1}, {640 - 1.15f * 40, 1.5f * 10 - 360, 0}},
        {"authored position kept", {100, 50}, {1, 1, 1}, {7, 8, 0}},
    };
    for (const Case& c : cases) {
        GameObject& object = world->CreateObject(c.name);
        // Kept inactive until position, scale, sprite and authored position are all set, because
        // the icon is placed on activation and the result is read straight after.
        object.SetActive(false);
        object.GetTransform().localPosition = {7, 8, 0};
        object.GetTransform().localScale = c.scale;
        object.AddComponent<SpriteRenderer>(Square(40));
        auto& icon = object.AddComponent<LoadingIcon>();
        icon.botRightPos = c.authored;
        object.SetActive(true);
        const Vec3 at = object.GetTransform().Position();
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f) << c.name;
        EXPECT_TRUE(icon.sprite) << c.name;
    }
}
