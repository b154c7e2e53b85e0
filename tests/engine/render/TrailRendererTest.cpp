/*
 * Exercises a trail from the laying of its points to the ribbon on screen. All tests but the last
 * work without a window: they move one object, advance the trail by world frames or by Simulate
 * with a chosen time, and read its points, or build the strip for a fixed view and read vertices
 * and indices. The strip holds what the latest BuildStrip made, so it is built again after each
 * change. The last test draws through a camera and reads pixels.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/render/WorldRenderer.hpp"
#include "support/OffscreenWindow.hpp"
#include "support/WorldFixture.hpp"

namespace {

constexpr Color RED{1, 0, 0, 1};
// Alpha 0, unlike RED, so a mix of the two shows that alpha is blended along with the colour.
constexpr Color BLUE{0, 0, 1, 0};

// One world unit per pixel, the origin at the centre of a 1280x720 screen.
constexpr CameraView VIEW{{0, 0}, 1, {1280, 720}};

std::vector<float> PointXs(const TrailRenderer& trail) {
    std::vector<float> xs;
    for (const TrailPoint& point : trail.Points()) xs.push_back(point.position.x);
    return xs;
}

class TrailRendererTest : public WorldTest {
protected:
    GameObject& object = world->CreateObject("trail");
    TrailRenderer& trail = object.AddComponent<TrailRenderer>();

    // Only moves the object; a point can be laid when the trail is next simulated, by a frame or
    // by Simulate.
    void MoveTo(float x, float y = 0) { object.GetTransform().localPosition = {x, y, 0}; }
};

TEST_F(TrailRendererTest, APointIsLaidEachEmitDistanceAndDroppedAtTheEndOfItsLife) {
    trail.minVertexDistance = 10;
    // 27.6 frames: no point sits on the boundary, whatever the rounding of the summed frame times.
    trail.lifetimeSeconds = 0.46f;
    // 4 units a frame: a point at every third frame, the first where the trail starts.
    for (int frame = 0; frame <= 9; ++frame) {
        // After the point at 0, frames 1 and 2 stand at 4 and 8, less than 10 away. Frame 3 at 12
        // lays the next, and the distance then counts from there.
        MoveTo(4.f * static_cast<float>(frame));
        StepFrames(1);
    }
    EXPECT_EQ(PointXs(trail), (std::vector<float>{0, 12, 24, 36}));
    // Laid in frame 0 with age 0, then aged by frames 1 to 9.
    EXPECT_NEAR(trail.Points()[0].ageSeconds, 9 * FRAME, 1e-5f) << "aged by every frame since it was laid";

    // Standing still lays nothing; each point leaves in its 28th frame.
    StepFrames(18);
    // The first point is now 27 frames old, 0.45 s, just under its life of 0.46 s; one more frame
    // makes it 0.467 s.
    EXPECT_EQ(PointXs(trail), (std::vector<float>{0, 12, 24, 36}));
    StepFrames(1);
    EXPECT_EQ(PointXs(trail), (std::vector<float>{12, 24, 36})) << "the first is gone at 28 frames old";
    // The points at 12 and 24 were laid in frames 3 and 6 and go in frames 31 and 34, the latter
    // being the last of these six.
    StepFrames(6);
    EXPECT_EQ(PointXs(trail), (std::vector<float>{36}));
    StepFrames(3);
    EXPECT_EQ(PointXs(trail), (std::vector<float>{36})) << "the last one gone, a new one is laid where it stands";
    // The old and the new point are both at 36, so only the age of 0 shows that the old one was
    // replaced.
    EXPECT_NEAR(trail.Points()[0].ageSeconds, 0, 1e-5f);

    trail.isEmitting = false;
    StepFrames(30);
    EXPECT_TRUE(trail.Points().empty()) << "not emitting: the laid points fade, no new ones come";
}

TEST_F(TrailRendererTest, TheCapDropsTheOldestAndClearingOrReEnablingForgetsThePoints) {
    trail.minVertexDistance = 5;
    // Far longer than the test runs, so points can disappear only through the cap, Clear or the
    // switch off and on.
    trail.lifetimeSeconds = 100;
    trail.maxPoints = 3;
    for (int i = 0; i < 6; ++i) {
        MoveTo(10.f * static_cast<float>(i));
        // Each move of 10 exceeds the distance of 5, so six points are laid, 0 to 50, and the cap
        // keeps the newest three.
        trail.Simulate(FRAME);
    }
    EXPECT_EQ(PointXs(trail), (std::vector<float>{30, 40, 50}));
    trail.Clear();
    EXPECT_TRUE(trail.Points().empty());

    trail.Simulate(FRAME);
    ASSERT_EQ(trail.Points().size(), 1u);
    // No frame passes between the two calls, so switching the object off and on must itself drop
    // the point.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(trail.Points().empty()) << "a re-shown trail does not draw a ribbon from where it was hidden";
}

TEST_F(TrailRendererTest, BadTimesAndPositionsLayNothingOdd) {
    trail.lifetimeSeconds = 1;
    // A step of zero still lays the starting point; the two bad steps after it must neither age it
    // nor add another.
    trail.Simulate(0);
    trail.Simulate(-5);
    trail.Simulate(std::nanf(""));
    ASSERT_EQ(trail.Points().size(), 1u);
    EXPECT_EQ(trail.Points()[0].ageSeconds, 0.f) << "negative and NaN steps age nothing";
    MoveTo(std::nanf(""));
    trail.Simulate(FRAME);
    EXPECT_EQ(trail.Points().size(), 1u) << "a NaN position is not laid";
    // The one laid point is valid but the object's own position is not, which leaves a single
    // usable place and no segment to draw.
    trail.BuildStrip(VIEW);
    EXPECT_TRUE(trail.StripVertices().empty()) << "nor drawn";
}

TEST_F(TrailRendererTest, TheStripRunsFromTheObjectBackWithWidthColourAndTextureByAge) {
    trail.lifetimeSeconds = 1;
    trail.minVertexDistance = 10;
    trail.startWidth = 20;
    trail.endWidth = 0;
    trail.startColor = RED;
    trail.endColor = BLUE;
    trail.Simulate(0);
    MoveTo(100);
    trail.Simulate(0.5f);
    // Not simulated after this move, so no point is laid at 150; the strip's front end must come
    // from the object's current position.
    MoveTo(150);

    trail.BuildStrip(VIEW);
    // The object (life 0), the point at 100 (just laid, life 0), the point at 0 (life 0.5).
    const struct {
        Vec2 screen;
        float u, v;
        Color color;
    } expected[] = {
        {{790, 350}, 0, 0, RED},   {{790, 370}, 0, 1, RED},   {{740, 350}, 0, 0, RED},
        {{740, 370}, 0, 1, RED},   {{640, 355}, 0.5f, 0, {0.5f, 0, 0.5f, 0.5f}}, {{640, 365}, 0.5f, 1, {0.5f, 0, 0.5f, 0.5f}},
    };
    // World x 150, 100 and 0 map to screen x 790, 740 and 640 around the centre (640, 360). The
    // width runs from 20 to 0 over a life, so at 0.5 it is 10 and the edges stand at y 355 and
    // 365. u is the share of life used and v tells the two edges apart.
    const auto vertices = trail.StripVertices();
    ASSERT_EQ(vertices.size(), std::size(expected));
    for (size_t i = 0; i < vertices.size(); ++i) {
        EXPECT_NEAR(vertices[i].position.x, expected[i].screen.x, 1e-3f) << "vertex " << i;
        EXPECT_NEAR(vertices[i].position.y, expected[i].screen.y, 1e-3f) << "vertex " << i;
        EXPECT_NEAR(vertices[i].uv.x, expected[i].u, 1e-5f) << "vertex " << i;
        EXPECT_NEAR(vertices[i].uv.y, expected[i].v, 1e-5f) << "vertex " << i;
        EXPECT_NEAR(vertices[i].color.r, expected[i].color.r, 1e-5f) << "vertex " << i;
        EXPECT_NEAR(vertices[i].color.a, expected[i].color.a, 1e-5f) << "vertex " << i;
    }
    const auto indices = trail.StripIndices();
    // Each step between neighbouring points adds two triangles over four shared vertices, both
    // wound the same way: 0 1 2 and 1 3 2, then the same pattern two higher.
    EXPECT_EQ(std::vector<int>(indices.begin(), indices.end()), (std::vector<int>{0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4}));

    trail.isEmitting = false;
    trail.BuildStrip(VIEW);
    EXPECT_EQ(trail.StripVertices().size(), 4u) << "not emitting, the ribbon no longer reaches the object";
}

TEST_F(TrailRendererTest, ABendIsWidenedAcrossItAndADoubleBackStaysFinite) {
    trail.lifetimeSeconds = 100;
    // Equal widths at both ends make the expected 20 independent of each point's age.
    trail.startWidth = trail.endWidth = 20;
    const struct {
        const char* name;
        std::vector<Vec2> path;
    } cases[] = {
        {"right angle", {{0, 0}, {100, 0}, {100, 100}}},
        {"straight back", {{0, 0}, {100, 0}, {0, 0}}},
        {"standing on its last point", {{0, 0}, {100, 0}, {100, 0}}},
    };
    for (const auto& c : cases) {
        trail.Clear();
        for (Vec2 at : c.path) {
            MoveTo(at.x, at.y);
            trail.Simulate(FRAME);
        }
        // The object now stands where the path ended, so the stretch to the last laid point can
        // have zero length. On the way straight back the two directions at the turn also cancel
        // out. Normalising either without care would give NaN.
        trail.BuildStrip(VIEW);
        const auto vertices = trail.StripVertices();
        ASSERT_GE(vertices.size(), 4u) << c.name;
        // Vertices come in pairs, one for each side of a point, so i / 2 is the point's number.
        for (size_t i = 0; i + 1 < vertices.size(); i += 2) {
            const Vec2 left = vertices[i].position;
            const Vec2 right = vertices[i + 1].position;
            ASSERT_TRUE(std::isfinite(left.x) && std::isfinite(left.y) && std::isfinite(right.x) && std::isfinite(right.y))
                << c.name << ", point " << i / 2;
            EXPECT_NEAR((left - right).Length(), 20, 1e-3f) << c.name << ", point " << i / 2 << " keeps its width";
        }
    }
    // At the corner of the right angle the two sides lie along the diagonal, not along either leg.
    trail.Clear();
    for (Vec2 at : {Vec2{0, 0}, Vec2{100, 0}, Vec2{100, 100}}) {
        MoveTo(at.x, at.y);
        trail.Simulate(FRAME);
    }
    trail.BuildStrip(VIEW);
    // Vertices 2 and 3 belong to the corner at (100, 0) only if the object and the point under it
    // share the first pair. A pair set square to one leg would differ along one axis alone; across
    // the diagonal both differences are 20 / sqrt(2), about 14.1.
    const Vec2 across = trail.StripVertices()[2].position - trail.StripVertices()[3].position;
    EXPECT_NEAR(std::abs(across.x), std::abs(across.y), 1e-3f);
}

// A real window: the strip reaches the screen through the world cameras at its sorting order.
class TrailDrawingTest : public OffscreenWindowTest {
protected:
    std::unique_ptr<World> world;

    void SetUp() override {
        OffscreenWindowTest::SetUp();
        world = std::make_unique<World>();
        auto& camera = world->CreateObject("camera").AddComponent<Camera>();
        camera.orthographicSize = 90;
        camera.backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override { world.reset(); }
};

TEST_F(TrailDrawingTest, TheRibbonIsDrawnInItsColourAlongThePathAndNothingBesideIt) {
    GameObject& object = world->CreateObject("trail");
    auto& trail = object.AddComponent<TrailRenderer>();
    trail.lifetimeSeconds = 100;
    trail.startWidth = trail.endWidth = 20;
    trail.startColor = trail.endColor = RED;
    // Simulate is called directly, with no world frame: the first call lays the point at 0, the
    // second the one at -100.
    trail.Simulate(0);
    object.GetTransform().localPosition = {-100, 0, 0};
    trail.Simulate(0);

    Graphics& graphics = window->GetGraphics();
    graphics.BeginFrame();
    WorldRenderer::DrawCameras(graphics);
    const PixelImage image = graphics.ReadPixels();
    // The 320x180 window shows one world unit per pixel around the origin.
    const Color onRibbon = image.At(160 - 50, 90 + 5);
    // Row 95 is 5 units below the path, inside the half width of 10. Row 110 is 20 units below it,
    // and column 180 is 20 units past the first point, so both show the camera's black.
    EXPECT_NEAR(onRibbon.r, 1, 0.02f);
    EXPECT_NEAR(onRibbon.g, 0, 0.02f);
    const Color beside = image.At(160 - 50, 90 + 20);
    EXPECT_NEAR(beside.r, 0, 0.02f) << "10 units either side of the path and no further";
    const Color ahead = image.At(160 + 20, 90);
    EXPECT_NEAR(ahead.r, 0, 0.02f) << "the ribbon ends at the first point laid";
}

}  // namespace
