#include <gtest/gtest.h>

#include "engine/render/Graphics.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/internal/GraphicsImpl.hpp"
#include "engine/render/internal/TextureImpl.hpp"
#include "support/OffscreenWindow.hpp"

#include <SDL.h>

#include <chrono>
#include <string>

namespace {

// Straight-alpha RGBA32 texels row by row, as an SDL surface the test owns.
struct Surface {
    SDL_Surface* surface = nullptr;
    Surface(int width, int height, const std::vector<uint8_t>& rgba) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < height; ++y) {
            std::copy_n(rgba.data() + static_cast<size_t>(y * width * 4), static_cast<size_t>(width * 4),
                        static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        }
    }
    ~Surface() { SDL_FreeSurface(surface); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

std::array<uint8_t, 4> TexelOf(const SDL_Surface& surface, int x, int y) {
    const uint8_t* texel = static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch + x * 4;
    return {texel[0], texel[1], texel[2], texel[3]};
}

struct ShrinkCase {
    const char* what;
    int width, height;
    std::vector<uint8_t> rgba;
    int toWidth, toHeight;
    std::vector<std::array<uint8_t, 4>> expected;
};

// Worked by hand: every texel weighs the area of the output texel it covers times its alpha.
TEST(ShrinkSurfaceTest, EachTexelIsTheAreaAndAlphaWeightedAverageOfWhatItCovers) {
    const ShrinkCase cases[] = {
        {"2x2 blocks", 4, 2,
         {255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255,  //
          255, 0, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
         2, 1, {{128, 0, 128, 255}, {128, 128, 128, 255}}},
        // A clear texel adds no colour (no dark fringe), only less alpha: (255 * 3) / 4 = 191.
        {"a clear texel", 2, 2, {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255}, 1, 1,
         {{255, 0, 0, 191}}},
        // Three texels into two: the middle one is half in each, (0 + 90 / 2) / 1.5 = 30 and
        // (90 / 2 + 180) / 1.5 = 150.
        {"three into two", 3, 1, {0, 0, 0, 255, 90, 0, 0, 255, 180, 0, 0, 255}, 2, 1,
         {{30, 0, 0, 255}, {150, 0, 0, 255}}},
        {"all clear", 2, 1, {10, 20, 30, 0, 40, 50, 60, 0}, 1, 1, {{0, 0, 0, 0}}},
    };
    for (const ShrinkCase& c : cases) {
        const Surface source(c.width, c.height, c.rgba);
        SDL_Surface* shrunk = ShrinkSurface(*source.surface, c.toWidth, c.toHeight);
        ASSERT_TRUE(shrunk) << c.what;
        ASSERT_EQ(shrunk->w, c.toWidth) << c.what;
        ASSERT_EQ(shrunk->h, c.toHeight) << c.what;
        for (int i = 0; i < c.toWidth * c.toHeight; ++i) {
            EXPECT_EQ(TexelOf(*shrunk, i % c.toWidth, i / c.toWidth), c.expected[static_cast<size_t>(i)])
                << c.what << " texel " << i;
        }
        SDL_FreeSurface(shrunk);
    }
    const Surface one(2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_FALSE(ShrinkSurface(*one.surface, 3, 1)) << "it never grows a picture";
    EXPECT_FALSE(ShrinkSurface(*one.surface, 0, 1));
}

using ShrunkUploadTest = OffscreenWindowTest;

// Columns two texels wide, white and black by turns, 16x8.
std::shared_ptr<Texture> Stripes() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            const uint8_t value = (x / 2) % 2 == 0 ? 255 : 0;
            rgba.insert(rgba.end(), {value, value, value, 255});
        }
    }
    return Texture::FromPixels("stripes", 16, 8, rgba);
}

// Draws the picture at `scale` of its size at the window's corner, as the only thing in the frame.
PixelImage DrawAt(Graphics& graphics, const Texture& texture, float scale, int times = 1) {
    graphics.BeginFrame();
    graphics.Clear({1, 0, 0, 1});
    const float w = 16 * scale, h = 8 * scale;
    for (int i = 0; i < times; ++i) {
        texture.ShowAtMost(scale * static_cast<float>(i + 1) / static_cast<float>(times));
        graphics.DrawQuad(texture, TextureVariant::Plain, {Vec2{0, 0}, {w, 0}, {w, h}, {0, h}}, {0, 0}, {1, 1},
                          Color::White());
    }
    graphics.ForceRedraw();
    PixelImage image = graphics.ReadPixels();
    graphics.EndFrame();
    return image;
}

TEST_F(ShrunkUploadTest, APictureShownSmallIsUploadedAtThatSizeStillSharpAndWholeOnceShownLarger) {
    Graphics& graphics = window->GetGraphics();
    const std::shared_ptr<Texture> stripes = Stripes();
    const PixelImage half = DrawAt(graphics, *stripes, 0.5f);
    EXPECT_EQ(stripes->UploadedSize(), std::pair(8, 4));
    EXPECT_EQ(stripes->Width(), 16) << "the picture's own size is kept";
    // One pixel per stripe, each still fully white or black: not blurred.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const float expected = x % 2 == 0 ? 1.f : 0.f;
            EXPECT_NEAR(half.At(x, y).r, expected, 0.01f) << x << "," << y;
            EXPECT_NEAR(half.At(x, y).b, expected, 0.01f) << x << "," << y;
        }
    }
    // Smaller again keeps the larger upload.
    static_cast<void>(DrawAt(graphics, *stripes, 0.25f));
    EXPECT_EQ(stripes->UploadedSize(), std::pair(8, 4));
    const PixelImage whole = DrawAt(graphics, *stripes, 1);
    EXPECT_EQ(stripes->UploadedSize(), std::pair(16, 8));
    for (int x = 0; x < 16; ++x) EXPECT_NEAR(whole.At(x, 3).g, (x / 2) % 2 == 0 ? 1.f : 0.f, 0.01f) << x;
    EXPECT_EQ(graphics.FailedDraws(), 0);
}

// Drawn small and then, in the same frame, larger: the first draw's upload is replaced but must
// live until the frame is sent.
TEST_F(ShrunkUploadTest, AnUploadReplacedWithinAFrameIsStillThereWhenTheFrameIsSent) {
    Graphics& graphics = window->GetGraphics();
    const std::shared_ptr<Texture> stripes = Stripes();
    const PixelImage image = DrawAt(graphics, *stripes, 1, 2);
    EXPECT_EQ(stripes->UploadedSize(), std::pair(16, 8));
    EXPECT_EQ(graphics.FailedDraws(), 0);
    EXPECT_NEAR(image.At(2, 2).r, 0.f, 0.01f);
    EXPECT_NEAR(image.At(1, 2).r, 1.f, 0.01f);
}

}  // namespace

namespace {

using PreloadVariantsTest = OffscreenWindowTest;

// A picture whose pixels are made again on demand, counting how often: as an art file is read.
std::shared_ptr<Texture> CountedPicture(int& reads) {
    std::shared_ptr<Texture> art = MakeTextureFromSurface("counted", nullptr);
    art->GetImpl().remake = [&reads] {
        ++reads;
        SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(made, nullptr, 0xFF0000FFu);
        return made;
    };
    return art;
}

TEST_F(PreloadVariantsTest, ThePictureAndItsVariantsAreUploadedFromOneReadingAndThePixelsFreedAfter) {
    Graphics& graphics = window->GetGraphics();
    int reads = 0;
    const std::shared_ptr<Texture> art = CountedPicture(reads);
    static constexpr TextureVariant BOTH[] = {TextureVariant::Silhouette, TextureVariant::Grey};
    graphics.Preload(*art, BOTH);
    EXPECT_EQ(reads, 1);
    for (const TextureVariant variant : {TextureVariant::Plain, TextureVariant::Silhouette, TextureVariant::Grey}) {
        EXPECT_TRUE(art->GetImpl().uploaded[static_cast<size_t>(variant)]) << static_cast<int>(variant);
    }
    EXPECT_EQ(art->GetImpl().surface, nullptr) << "the driver holds the pixels now";
    graphics.Preload(*art, BOTH);
    EXPECT_EQ(reads, 1) << "nothing is read for what is already uploaded";
}

}  // namespace

namespace {

using PreparationBudgetTest = OffscreenWindowTest;

// A frame takes queued jobs until the clock shows its budget spent, then leaves the rest for the
// next frames, in order; a job longer than the budget still runs, alone.
TEST_F(PreparationBudgetTest, AFrameStopsTakingJobsOnceItsBudgetIsSpent) {
    Graphics& graphics = window->GetGraphics();
    auto now = std::chrono::steady_clock::time_point{};
    graphics.GetImpl().queueClock = [&now] { return now; };
    std::string ran;
    const auto job = [&](char name, int milliseconds) {
        graphics.Queue([&, name, milliseconds](Graphics&) {
            ran += name;
            now += std::chrono::milliseconds(milliseconds);
        });
    };
    job('a', 3), job('b', 3), job('c', 3), job('d', 10), job('e', 1);
    graphics.BeginFrame();
    EXPECT_EQ(ran, "ab") << "3 ms spent, one more job; 6 ms spent, the frame stops";
    graphics.BeginFrame();
    EXPECT_EQ(ran, "abcd");
    graphics.BeginFrame();
    EXPECT_EQ(ran, "abcde");
    EXPECT_EQ(graphics.QueuedJobs(), 0u);
}

// A picture and its variants queued for upload are one job each, so a frame can stop between them;
// they still come from one reading, and the pixels are freed after the last.
TEST_F(PreparationBudgetTest, APictureAndItsVariantsAreUploadedAJobAFrameFromOneReading) {
    Graphics& graphics = window->GetGraphics();
    // Every job overruns the budget: each frame runs exactly one.
    auto now = std::chrono::steady_clock::time_point{};
    graphics.GetImpl().queueClock = [&now] { return now += std::chrono::milliseconds(5); };
    int reads = 0;
    const std::shared_ptr<Texture> art = CountedPicture(reads);
    static constexpr TextureVariant BOTH[] = {TextureVariant::Silhouette, TextureVariant::Grey};
    graphics.QueuePreload(art, BOTH);
    const auto isUploaded = [&](TextureVariant variant) {
        return art->GetImpl().uploaded[static_cast<size_t>(variant)] != nullptr;
    };
    graphics.BeginFrame();
    EXPECT_TRUE(isUploaded(TextureVariant::Plain));
    EXPECT_FALSE(isUploaded(TextureVariant::Silhouette));
    EXPECT_NE(art->GetImpl().surface, nullptr) << "kept for the variants";
    graphics.BeginFrame();
    EXPECT_TRUE(isUploaded(TextureVariant::Silhouette));
    EXPECT_FALSE(isUploaded(TextureVariant::Grey));
    graphics.BeginFrame();
    EXPECT_TRUE(isUploaded(TextureVariant::Grey));
    graphics.BeginFrame();
    EXPECT_EQ(graphics.QueuedJobs(), 0u);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(art->GetImpl().surface, nullptr) << "the driver holds the pixels now";
}

}  // namespace
