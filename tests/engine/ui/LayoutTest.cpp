/*
 * Checks the numbers that UI layout produces, from a single rectangle up to a grid and a resized
 * screen. The RectTransform tests hand a parent rectangle straight to RectIn, so they need neither
 * a canvas nor a layout pass. The nested-panel and grid tests place elements under the fixture's
 * canvas, call Layout and then read WorldRect, which is in canvas units with y growing upwards.
 * The last test changes the static headless screen size and sets it back.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "support/UiFixture.hpp"

namespace {

// One row of the placement table. The first five vectors are copied onto a RectTransform, and
// expected gives the lower left corner and size inside the parent.
struct PlacementCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    UIRect expected;
};

// Uses EXPECT rather than ASSERT, so a wrong rectangle reports each component that is off, with
// the label telling which case it came from.
void ExpectRect(const UIRect& actual, const UIRect& expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << label;
}

}  // namespace

// Size is the anchor span plus sizeDelta, and the pivot point lands on the anchor plus
// anchoredPosition. For the insets row, the width is 1000 - 30 = 970 and the pivot sits at 500 + 5
// = 505, so the left edge is 505 - 485 = 20.
TEST(RectTransformTest, AnchorsPivotPositionAndSizePlaceARectInItsParent) {
    const UIRect parent{0, 0, 1000, 500};
    const PlacementCase cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 225, 100, 50}},
        {"bottom-left pivot at top-right anchor", {1, 1}, {1, 1}, {0, 0}, {-120, -60}, {100, 50}, {880, 440, 100, 50}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1000, 500}},
        {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, -5}, {-30, -20}, {20, 5, 970, 480}},
        {"horizontal band at the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, {0, 10, 1000, 80}},
        {"pivot offsets the rect, not the anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 1},
         {0, 0},
         {100, 50},
         {400, 200, 100, 50}},
    };
    for (const PlacementCase& c : cases) {
        World world;
        auto& rect = world.CreateObject("element").AddComponent<RectTransform>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.anchoredPosition;
        rect.sizeDelta = c.sizeDelta;
        ExpectRect(rect.RectIn(parent), c.expected, c.name);
    }
}

TEST(RectTransformTest, StretchWithInsetsMatchesTheInsets) {
    World world;
    auto& rect = world.CreateObject("element").AddComponent<RectTransform>();
    rect.Stretch(10, 20, 30, 40);
    // Stretch takes left, right, bottom, top. The width is 200 - 10 - 20 = 170 and the height 100
    // - 30 - 40 = 30.
    ExpectRect(rect.RectIn({0, 0, 200, 100}), {10, 30, 170, 30}, "insets left 10 right 20 bottom 30 top 40");
}

// A match of 0 takes the width ratio and 1 the height ratio. At 1280x1440 these are 1 and 2, and
// halfway between them in log space is the square root of 2, about 1.414, where a plain average
// would give 1.5.
TEST(CanvasTest, ScaleBlendsWidthAndHeightFitInLogSpace) {
    struct Case {
        Vec2 screen;
        float match;
        float expected;
    };
    const Vec2 reference{1280, 720};
    const Case cases[] = {
        {{1280, 720}, 0.5f, 1}, {{2560, 1440}, 0.5f, 2}, {{640, 360}, 0.f, 0.5f},
        {{1280, 1440}, 0.f, 1}, {{1280, 1440}, 1.f, 2},  {{1280, 1440}, 0.5f, 1.41421356f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Canvas::ScaleFor(c.screen, reference, c.match), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST_F(UiTest, NestedElementsFollowTheirParentsPivotAndScale) {
    auto& canvas = *canvasObject.GetComponent<Canvas>();
    canvas.SetScreenSize({2560, 1440});
    GameObject& panel = canvasObject.CreateChild("panel");
    panel.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {100, 0}, {400, 200});
    panel.GetTransform().localScale = {0.5f, 0.5f, 1};
    GameObject& corner = panel.CreateChild("corner");
    corner.AddComponent<RectTransform>().Place({1, 1}, {-20, -10}, {40, 20});
    canvas.Layout();

    // The canvas stays 1280x720 units on a screen twice as large; the panel is centred at
    // (740, 360) and half size, so its top-right child sits 100x50 units from its centre, less half
    // its offset.
    ExpectRect(panel.GetComponent<RectTransform>()->WorldRect(), {640, 310, 200, 100}, "scaled panel");
    // The panel's top right corner is (840, 410). The halved offset puts the child's centre at
    // (830, 405), and its halved size of 20x10 starts at (820, 400).
    ExpectRect(corner.GetComponent<RectTransform>()->WorldRect(), {820, 400, 20, 10}, "child of the scaled panel");
    EXPECT_NEAR(canvas.CanvasToScreen({740, 360}).x, 1480, 1e-3f);
    EXPECT_NEAR(canvas.CanvasToScreen({740, 360}).y, 720, 1e-3f);
}

TEST_F(UiTest, AGridFillsRowsFromTheTopLeftAndCanSizeItselfToFit) {
    GameObject& gridObject = canvasObject.CreateChild("grid");
    gridObject.AddComponent<RectTransform>().Place({0, 1}, {200, -150}, {400, 300});
    auto& grid = gridObject.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 20};
    grid.padding = {5, 5, 8, 8};
    grid.resizesToFit = true;
    for (int i = 0; i < 5; ++i) gridObject.CreateChild("cell").AddComponent<RectTransform>();
    gridObject.CreateChild("hidden").AddComponent<RectTransform>();
    // The visible cells take indices 0 to 4, so index 5 is the hidden child. It is switched off
    // before the layout runs.
    gridObject.Child(5).SetActive(false);

    EXPECT_EQ(grid.ColumnsFor(400, 5), 3) << "(400 - 10 + 10) / 110 cells fit a row";
    EXPECT_EQ(grid.ColumnsFor(400, 2), 2) << "never more columns than cells";
    // A fixed column count replaces the fitted one: five visible cells in two columns make three
    // rows, which is what the height below adds up.
    grid.columns = 2;
    canvasObject.GetComponent<Canvas>()->Layout();

    const UIRect gridRect = gridObject.GetComponent<RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(gridRect.width, 5 + 100 + 10 + 100 + 5);
    EXPECT_FLOAT_EQ(gridRect.height, 8 + 3 * 50 + 2 * 20 + 8);
    // Offsets from the grid's top left corner. The second column starts at 5 + 100 + 10 = 115, and
    // each row is 50 + 20 = 70 lower than the one before: -8, -78, -148. Measuring from the grid's
    // own rectangle keeps them valid after it has resized itself.
    const Vec2 expectedCorners[] = {{5, -8}, {115, -8}, {5, -78}, {115, -78}, {5, -148}};
    for (size_t i = 0; i < 5; ++i) {
        const UIRect cell = gridObject.Child(i).GetComponent<RectTransform>()->WorldRect();
        EXPECT_FLOAT_EQ(cell.x - gridRect.x, expectedCorners[i].x) << "cell " << i;
        EXPECT_FLOAT_EQ(cell.YMax() - gridRect.YMax(), expectedCorners[i].y) << "cell " << i;
        EXPECT_FLOAT_EQ(cell.width, 100);
    }
}

// Without a window, a run resizes the headless screen as a window's resize would: canvases that
// follow the window and the cameras' aspect take the new size, a canvas with its own size does not.
TEST_F(UiTest, CanvasesAndCamerasFollowAResizedHeadlessScreen) {
    GameObject& following = world->CreateObject("Following");
    following.AddComponent<RectTransform>();
    auto& canvas = following.AddComponent<Canvas>();
    auto& camera = world->CreateObject("Camera").AddComponent<Camera>();
    Graphics::SetHeadlessScreenSize({720, 1280});
    EXPECT_EQ(canvas.ScreenSize(), (Vec2{720, 1280}));
    EXPECT_FLOAT_EQ(camera.Aspect(), 720.f / 1280.f);
    EXPECT_EQ(canvasObject.GetComponent<Canvas>()->ScreenSize(), (Vec2{1280, 720})) << "set by the test";
    // Going back checks that the canvas follows a second change too, and leaves the static screen
    // size at 1280x720 for whatever runs next.
    Graphics::SetHeadlessScreenSize({1280, 720});
    EXPECT_EQ(canvas.ScreenSize(), (Vec2{1280, 720}));
}
