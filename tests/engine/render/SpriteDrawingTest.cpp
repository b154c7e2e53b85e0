/*
 * Draws sprites, canvas elements, text and a mesh through the real renderers into an offscreen
 * window and checks single pixels or counts of coloured pixels in what is read back. DrawingTest
 * supplies a fresh world and camera for a test; the test builds objects in that world, Draw
 * renders a frame of cameras and then canvases, and ExpectColor compares the pixel it returns.
 * Draw leaves its frame open, which lets the text tests read the whole picture again afterwards.
 * Some tests also count log lines, and clear the log first so that earlier messages do not disturb
 * the count. The TextRasterizerTest cases need no window and look only at the rasterised textures.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/render/TextRasterizer.hpp"
#include "engine/render/WorldRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "support/OffscreenWindow.hpp"
#include "support/ScopedEnv.hpp"
#include "support/TempFolder.hpp"

namespace {

constexpr Color RED{1, 0, 0, 1};
constexpr Color GREEN{0, 1, 0, 1};
constexpr Color BACKGROUND{0, 0, 0, 1};

// Builds an 8x8 texture of one colour. The conversion to bytes truncates (0.5 would become 127),
// which is exact for the channels of 0 and 1 used here.
Sprite Solid(Color color) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 8 * 8; ++i) {
        for (float channel : {color.r, color.g, color.b, color.a}) rgba.push_back(static_cast<uint8_t>(channel * 255));
    }
    Sprite sprite;
    sprite.texture = Texture::FromPixels("solid", 8, 8, rgba);
    return sprite;
}

// Alpha is not compared, so expected colours are those left after blending over the background.
// The tolerance of 0.02 is about five steps of an 8-bit channel.
void ExpectColor(Color actual, Color expected, const std::string& label) {
    EXPECT_NEAR(actual.r, expected.r, 0.02f) << label;
    EXPECT_NEAR(actual.g, expected.g, 0.02f) << label;
    EXPECT_NEAR(actual.b, expected.b, 0.02f) << label;
}

// A camera showing one world unit per pixel of the 320x180 window, centred on the origin.
class DrawingTest : public OffscreenWindowTest {
protected:
    std::unique_ptr<World> world;

    void SetUp() override {
        OffscreenWindowTest::SetUp();
        // make_unique builds the new world before the assignment would destroy the old one, so
        // without this reset two could exist for a moment.
        world.reset();  // one world at a time
        world = std::make_unique<World>();
        auto& camera = world->CreateObject("camera").AddComponent<Camera>();
        // Half the height seen, in world units: 90 above and 90 below the origin fill the 180
        // rows.
        camera.orthographicSize = 90;
        camera.backgroundColor = BACKGROUND;
    }
    void TearDown() override { world.reset(); }

    // The scale is size / 8, reckoned for the 8-texel squares of Solid: the default 80 gives a
    // scale of 10. Art of another size gets the same factor and is not fitted to size. The
    // returned reference is good only while the world lives.
    SpriteRenderer& Place(Sprite sprite, Vec3 position, float size = 80) {
        GameObject& object = world->CreateObject("sprite");
        object.GetTransform().localPosition = position;
        object.GetTransform().localScale = {size / 8, size / 8, 1};
        return object.AddComponent<SpriteRenderer>(std::move(sprite));
    }

    // The pixel at a world point, after drawing cameras and canvases.
    Color Draw(Vec2 at = {}) {
        Graphics& graphics = window->GetGraphics();
        graphics.BeginFrame();
        WorldRenderer::DrawCameras(graphics);
        CanvasRenderer::DrawAll(graphics);
        const PixelImage image = graphics.ReadPixels();
        // World y points up and image rows run down, hence the minus: the origin is pixel (160,
        // 90) and the world point (-100, 40) is pixel (60, 50). A point outside the window's half
        // extents would give a pixel outside the image.
        return image.At(static_cast<int>(160 + at.x), static_cast<int>(90 - at.y));
    }
};

}  // namespace

TEST_F(DrawingTest, AFlashOverlayMixesItsColourInByItsAlphaAndGreyDrawsTheLuminance) {
    struct Case {
        const char* name;
        Color overlay;
        bool isGrey;
        Color expected;
    };
    // The result is picture * (1 - alpha) + overlay * alpha: red under half white gives (1, 0.5,
    // 0.5). The grey case keeps the overlay's alpha at 0 so that only the greyscale shows, and
    // pure red has the luminance 0.299.
    const Case cases[] = {
        {"alpha 0 is the plain sprite", {0, 0, 1, 0}, false, RED},
        {"half white", {1, 1, 1, 0.5f}, false, {1, 0.5f, 0.5f, 1}},
        {"full blue replaces the picture", {0, 0, 1, 1}, false, {0, 0, 1, 1}},
        {"grey variant", {0, 0, 0, 0}, true, {0.299f, 0.299f, 0.299f, 1}},
    };
    SpriteRenderer& renderer = Place(Solid(RED), {});
    // One renderer serves all cases, so a change of colour or variant must show in the very next
    // frame.
    for (const Case& c : cases) {
        renderer.color = c.overlay;
        renderer.isGrey = c.isGrey;
        ExpectColor(Draw(), c.expected, c.name);
    }
    ExpectColor(Draw({100, 0}), BACKGROUND, "outside the sprite the camera's colour");
}

TEST_F(DrawingTest, SortingOrderComesFirstThenTheNearerSpriteDrawsOnTop) {
    // Both squares cover the centre. Green lies farther away at z 5, so only its sorting order can
    // put it above the red one at z -5.
    SpriteRenderer& green = Place(Solid(GREEN), {0, 0, 5});
    green.sortingOrder = 1;
    Place(Solid(RED), {0, 0, -5});
    ExpectColor(Draw(), GREEN, "the higher sorting order wins over the nearer sprite");
    green.sortingOrder = 0;
    ExpectColor(Draw(), RED, "same order: the nearer (lower z) sprite is on top");
}

TEST_F(DrawingTest, AMissingSpriteIsAMagentaStandInWithOneLogLine) {
    Log::ClearRecent();
    Sprite missing = Sprite::Load("no/such/art");
    // Asking again for the same missing name must give the same texture and add no second log
    // line.
    Sprite again = Sprite::Load("no/such/art");
    EXPECT_TRUE(missing.texture->IsMissing());
    EXPECT_EQ(missing.texture, again.texture);
    size_t lines = 0;
    for (const std::string& line : Log::RecentLines()) {
        if (line.find("no/such/art") != std::string::npos) ++lines;
    }
    EXPECT_EQ(lines, 1u);
    Place(std::move(missing), {}, 60);
    ExpectColor(Draw(), {1, 0, 1, 1}, "magenta");
}

TEST_F(DrawingTest, ArtIsMeasuredBeforeItIsDrawnAndAFileThatIsNoPngIsTheStandIn) {
    const TempFolder folder;
    // Loading adds the art folder and the extension itself: measured_wide is found here as
    // art/measured_wide.png.
    const ScopedEnv assets("FLIPWHEEL_ASSET_DIR", folder.Path().string());
    PixelImage wide{12, 5, {}};
    for (int i = 0; i < 12 * 5; ++i) wide.rgba.insert(wide.rgba.end(), {0, 255, 0, 255});
    folder.Write("art/measured_bad.png", "not a picture at all, though long enough for a header");
    ASSERT_TRUE(wide.SavePng(folder / "art" / "measured_wide.png"));
    // A real picture's header with its size changed to 100000 x 100000.
    ASSERT_TRUE(wide.SavePng(folder / "art" / "measured_huge.png"));
    std::string huge = TempFolder::Read(folder / "art" / "measured_huge.png");
    // In a PNG, width and height are big-endian 32-bit numbers at bytes 16 and 20, and 0x000186A0
    // is 100000. The explicit length of 8 is needed because the bytes include zeros, at which a
    // plain C string would end.
    huge.replace(16, 8, std::string("\x00\x01\x86\xA0\x00\x01\x86\xA0", 8));
    folder.Write("art/measured_huge.png", huge);

    // The size is asked for before anything is drawn, and again after Draw, when the pixels have
    // been decoded; the two must agree.
    Sprite sprite = Sprite::Load("measured_wide");
    EXPECT_EQ(sprite.texture->Width(), 12);
    EXPECT_EQ(sprite.texture->Height(), 5);
    EXPECT_FALSE(sprite.texture->IsMissing());
    // Keeps the texture at hand, since the sprite itself is moved into the renderer on the next
    // line.
    const std::shared_ptr<Texture> texture = sprite.texture;
    Place(std::move(sprite), {}, 60);
    ExpectColor(Draw(), GREEN, "drawn from its file");
    EXPECT_EQ(texture->Width(), 12) << "the decoded size agrees with the header";
    EXPECT_EQ(texture->Height(), 5);

    Log::ClearRecent();
    const Sprite bad = Sprite::Load("measured_bad");
    EXPECT_TRUE(bad.texture->IsMissing());
    EXPECT_EQ(bad.texture->Width(), 64) << "the stand-in's size";
    // Must be an ASSERT: the next line reads element 0, which an empty list does not have.
    ASSERT_EQ(Log::RecentLines().size(), 1u);
    EXPECT_NE(Log::RecentLines()[0].find("measured_bad"), std::string::npos);

    Log::ClearRecent();
    const Sprite oversized = Sprite::Load("measured_huge");
    EXPECT_EQ(oversized.texture->Width(), 64) << "the stand-in, not the size the header claims";
    EXPECT_TRUE(oversized.texture->IsMissing());
    ASSERT_EQ(Log::RecentLines().size(), 1u);
    EXPECT_NE(Log::RecentLines()[0].find("measured_huge.png"), std::string::npos) << Log::RecentLines()[0];
    EXPECT_NE(Log::RecentLines()[0].find("100000x100000"), std::string::npos) << Log::RecentLines()[0];
}

// Art read ahead on the decoding thread draws as art read at its first draw; a file that is no
// picture is still the stand-in with its one log line; art dropped before it is read is let go.
TEST_F(DrawingTest, ArtDecodedAheadDrawsTheSameAndABadFileIsStillTheStandIn) {
    const TempFolder folder;
    const ScopedEnv assets("FLIPWHEEL_ASSET_DIR", folder.Path().string());
    PixelImage green{12, 5, {}};
    for (int i = 0; i < 12 * 5; ++i) green.rgba.insert(green.rgba.end(), {0, 255, 0, 255});
    folder.Write("art/ahead_bad.png", "not a picture at all, though long enough for a header");
    ASSERT_TRUE(green.SavePng(folder / "art" / "ahead_green.png"));
    ASSERT_TRUE(green.SavePng(folder / "art" / "ahead_dropped.png"));

    Sprite dropped = Sprite::Load("ahead_dropped");
    dropped.texture->DecodeAhead();
    // Lets go of the test's hold on the texture right after asking for the decoding, so the thread
    // may come to it before or after the drop; both must go well.
    dropped = {};
    Sprite sprite = Sprite::Load("ahead_green");
    const std::shared_ptr<Texture> texture = sprite.texture;
    texture->DecodeAhead();
    // Waits up to 500 * 10 ms, five seconds, and stops as soon as the pixels are there, so a slow
    // machine passes and a stuck thread still ends in a failed check.
    for (int wait = 0; wait < 500 && !texture->IsDecoded(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(texture->IsDecoded());
    Place(std::move(sprite), {}, 60);
    ExpectColor(Draw(), GREEN, "drawn from the pixels read ahead");
    EXPECT_EQ(texture->Width(), 12);

    Log::ClearRecent();
    const Sprite bad = Sprite::Load("ahead_bad");
    bad.texture->DecodeAhead();
    // Drawn without waiting for the thread, so the file may be found bad on either side; the
    // single log line below must hold in both cases.
    Place(bad, {}, 60);
    ExpectColor(Draw(), {1, 0, 1, 1}, "magenta, whether or not the thread has read it yet");
    EXPECT_TRUE(bad.texture->IsMissing());
    ASSERT_EQ(Log::RecentLines().size(), 1u);
    EXPECT_NE(Log::RecentLines()[0].find("ahead_bad"), std::string::npos);
}

// A frame runs queued work only up to the first job that is not ready; finishing the queue runs
// it all, in order, the not-ready job too (art read on the spot).
TEST_F(DrawingTest, FinishingTheQueueRunsWhatAFrameLeftWaitingInOrder) {
    Graphics& graphics = window->GetGraphics();
    std::string ran;
    graphics.Queue([&](Graphics&) { ran += 'a'; });
    // The first function tells whether the job is ready. This one never is, so a frame cannot get
    // past it, and the job after it waits too although it has no condition of its own: order comes
    // before readiness.
    graphics.Queue([] { return false; }, [&](Graphics&) { ran += 'b'; });
    graphics.Queue([&](Graphics&) { ran += 'c'; });
    graphics.BeginFrame();
    EXPECT_EQ(ran, "a") << "the frame stops at the job that waits";
    graphics.FinishQueued();
    EXPECT_EQ(ran, "abc");
    EXPECT_EQ(graphics.QueuedJobs(), 0u);
}

TEST_F(DrawingTest, CanvasGroupsFadeAndMasksClipTheirBranch) {
    GameObject& canvasObject = world->CreateObject("canvas");
    canvasObject.AddComponent<RectTransform>();
    auto& canvas = canvasObject.AddComponent<Canvas>();
    // The same size as the window, so one canvas unit is one pixel and canvas positions match the
    // points given to Draw.
    canvas.referenceResolution = {320, 180};
    GameObject& maskObject = canvasObject.CreateChild("mask");
    maskObject.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {40, 40});
    // The mask's own image is not shown but still gives the shape that clips.
    maskObject.AddComponent<Mask>().showMaskGraphic = false;
    maskObject.AddComponent<Image>();
    GameObject& wide = maskObject.CreateChild("wide");
    // Reaches 100 units to each side while the mask reaches only 20, so the point 60 to the right
    // lies on this image but outside the mask.
    wide.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {200, 20});
    wide.AddComponent<Image>().color = GREEN;
    auto& group = maskObject.AddComponent<CanvasGroup>();

    ExpectColor(Draw(), GREEN, "inside the mask");
    ExpectColor(Draw({60, 0}), BACKGROUND, "clipped by the mask");
    // The group sits on the mask's object, yet the pixel checked belongs to its child: the fade
    // passes down the branch. Half of green over black is (0, 0.5, 0).
    group.alpha = 0.5f;
    ExpectColor(Draw(), {0, 0.5f, 0, 1}, "half faded over black");
}

TEST_F(DrawingTest, AnImagesMaterialDecidesWhatItsColourDoes) {
    GameObject& canvasObject = world->CreateObject("canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>().referenceResolution = {320, 180};
    GameObject& element = canvasObject.CreateChild("image");
    element.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {60, 60});
    auto& image = element.AddComponent<Image>(Solid(RED));
    struct Case {
        const char* name;
        ImageMaterial material;
        Color color;
        Color expected;
    };
    // Alpha means two things here. With Normal it fades the picture, so red at 0.5 over black is
    // (0.5, 0, 0); with Overlay it sets how much colour is mixed in while the picture stays
    // opaque, so red and half blue give (0.5, 0, 0.5).
    const Case cases[] = {
        {"normal multiplies, its alpha fades", ImageMaterial::Normal, {1, 1, 1, 0.5f}, {0.5f, 0, 0, 1}},
        {"grey multiplies the greyscale", ImageMaterial::Grey, {1, 1, 1, 1}, {0.299f, 0.299f, 0.299f, 1}},
        {"overlay mixes the colour in", ImageMaterial::Overlay, {0, 0, 1, 0.5f}, {0.5f, 0, 0.5f, 1}},
        {"overlay at alpha 0 is the plain picture", ImageMaterial::Overlay, {0, 1, 0, 0}, RED},
    };
    for (const Case& c : cases) {
        image.material = c.material;
        image.color = c.color;
        ExpectColor(Draw(), c.expected, c.name);
    }
}

TEST_F(DrawingTest, TextInTheWorldIsDrawnAtItsObject) {
    GameObject& label = world->CreateObject("label");
    label.GetTransform().localPosition = {-100, 40, 0};
    auto& text = label.AddComponent<TextRenderer>();
    text.text = "GO";
    text.style.pixelSize = 40;
    text.style.color = GREEN;
    // Run for the frame alone; the pixel it returns is not used, and the whole picture is read on
    // the next line.
    Draw();
    const PixelImage image = window->GetGraphics().ReadPixels();
    int green = 0, elsewhere = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Counts only pixels almost fully green, leaving out the background and the faint
            // edges of the glyphs.
            if (image.At(x, y).g < 0.8f) continue;
            const bool isNear = std::abs(x - 60) < 40 && std::abs(y - 50) < 30;
            (isNear ? green : elsewhere) += 1;
        }
    }
    EXPECT_GT(green, 100) << "glyph pixels around the object's place (60, 50) on screen";
    EXPECT_EQ(elsewhere, 0);
}

// A reader's larger text draws the world label larger about the same place: 40 at 1.5 is the
// height of 60.
TEST_F(DrawingTest, TextInTheWorldGrowsWithItsTextScale) {
    GameObject& object = world->CreateObject("label");
    object.GetTransform().localPosition = {-100, 40, 0};
    auto& label = object.AddComponent<TextRenderer>();
    label.text = "GO";
    label.style.color = GREEN;
    const auto inkHeight = [&] {
        Draw();
        const PixelImage image = window->GetGraphics().ReadPixels();
        // Start values that any inked row replaces. A blank picture would give -1 - 180 + 1 = -180
        // both times, which the last check, that 60 is taller than 40, does not let through.
        int top = image.height, bottom = -1;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (image.At(x, y).g < 0.8f) continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        return bottom - top + 1;
    };
    label.style.pixelSize = 60;
    const int sixty = inkHeight();
    label.style.pixelSize = 40;
    const int forty = inkHeight();
    label.textScale = 1.5f;
    EXPECT_EQ(label.DrawnPixelSize(), 60);
    EXPECT_EQ(inkHeight(), sixty) << "at 40 the ink is " << forty << " rows";
    EXPECT_GT(sixty, forty);
}

// A text's pixels are let go once uploaded; a variant wanted later draws the string again.
TEST_F(DrawingTest, TextDrawnPlainAndThenGreyShowsItsGlyphsBothTimes) {
    TextStyle style;
    style.pixelSize = 60;
    style.color = GREEN;
    Sprite label;
    label.texture = TextRasterizer::Render("OO", style);
    ASSERT_TRUE(label.texture);
    SpriteRenderer& renderer = Place(label, {}, 1);
    // Undoes the scale of 1/8 that Place works out for size 1, so the text is drawn at its own
    // size.
    renderer.GetTransform().localScale = {1, 1, 1};
    const auto glyphPixels = [&](auto isGlyph) {
        Draw();
        const PixelImage image = window->GetGraphics().ReadPixels();
        int count = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) count += isGlyph(image.At(x, y)) ? 1 : 0;
        }
        return count;
    };
    const int green = glyphPixels([](Color c) { return c.g > 0.8f && c.r < 0.2f; });
    EXPECT_GT(green, 100);
    renderer.isGrey = true;
    // Green has the luminance 0.587, so a solid glyph pixel is about that value in all three
    // channels and passes 0.4, while the black background does not. The two thresholds cut the
    // soft edges at slightly different places, which is why the counts may differ by a tenth.
    const int grey = glyphPixels([](Color c) { return c.g > 0.4f && std::abs(c.r - c.g) < 0.05f; });
    EXPECT_NEAR(grey, green, green / 10) << "the same glyphs, in grey";
}

TEST_F(DrawingTest, AVertexColouredMeshBlendsItsCornerColours) {
    auto& sky = world->CreateObject("sky").AddComponent<MeshRenderer>();
    sky.SetVerticalGradient({320, 180}, {0, 0, 1, 1}, {1, 1, 1, 1});
    // Five rows below the top edge of 180 the blend is 5 / 180, about 0.03, of the way from the
    // blue at the top to the white at the bottom.
    ExpectColor(Draw({0, 85}), {0.03f, 0.03f, 1, 1}, "near the top");
    ExpectColor(Draw({0, 0}), {0.5f, 0.5f, 1, 1}, "half way");
    // An index beyond the mesh's vertices. The earlier indices are still good and covered the
    // centre a moment ago, so seeing the background there shows that the whole mesh is dropped,
    // not only the part that uses the bad index.
    sky.indices.push_back(99);
    ExpectColor(Draw({0, 0}), BACKGROUND, "a mesh with a bad index is skipped");
}

TEST(TextRasterizerTest, StringsTheGameFontLacksFallBackToTheCjkFont) {
    TextStyle style;
    style.pixelSize = 24;
    EXPECT_TRUE(TextRasterizer::CanDraw(style.fontName, "Flipwheel"));
    EXPECT_FALSE(TextRasterizer::CanDraw(style.fontName, "摩托车"));
    EXPECT_TRUE(TextRasterizer::CanDraw(TextRasterizer::FALLBACK_FONT, "摩托车"));
    const auto latin = TextRasterizer::Render("Flipwheel", style);
    const auto chinese = TextRasterizer::Render("摩托车", style);
    ASSERT_TRUE(latin && chinese);
    EXPECT_FALSE(latin->IsMissing());
    EXPECT_FALSE(chinese->IsMissing());
    EXPECT_GT(chinese->Width(), 3 * 16) << "three full-width glyphs, not empty boxes";

    // Outline and depth are fractions of the pixel size: 0.1 * 24 = 2.4, rounded to 2. The outline
    // adds 2 on all four sides and the depth 2 more below, so the text grows by 4 in width and 6
    // in height.
    style.material.outlineWidth = 0.1f;
    style.material.depth = 0.1f;
    const auto outlined = TextRasterizer::Render("Flipwheel", style);
    EXPECT_EQ(outlined->Width(), latin->Width() + 2 * 2 + 0) << "a 2.4 px outline rounds to 2 on each side";
    EXPECT_EQ(outlined->Height(), latin->Height() + 2 * 2 + 2) << "and the raised edge adds its depth below";
    EXPECT_EQ(TextRasterizer::Render("", style), nullptr);
}

TEST(TextRasterizerTest, AMissingFontIsNamedOnceAndTheTextStillShows) {
    Log::ClearRecent();
    TextStyle style;
    style.fontName = "NoSuchFont";
    const auto first = TextRasterizer::Render("Start", style);
    // A different string with the same missing font: a message for each string would make the
    // count below 2.
    const auto second = TextRasterizer::Render("Garage", style);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->IsMissing()) << "drawn with the fallback font";
    size_t lines = 0;
    for (const std::string& line : Log::RecentLines()) {
        if (line.find("Font 'NoSuchFont' is missing") != std::string::npos) ++lines;
    }
    EXPECT_EQ(lines, 1u);
}
