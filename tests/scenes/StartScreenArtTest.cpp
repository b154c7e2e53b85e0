#include <gtest/gtest.h>

#include "engine/render/Graphics.hpp"
#include "engine/render/Texture.hpp"
#include "support/WindowedScenesFixture.hpp"

namespace {

class StartScreenArtTest : public WindowedScenesTest {
protected:
    PixelImage Draw() {
        Graphics& graphics = DrawScene();
        graphics.ForceRedraw();
        PixelImage image = graphics.ReadPixels();
        graphics.EndFrame();
        return image;
    }

    static std::shared_ptr<Texture> Art(std::string_view name) {
        for (std::shared_ptr<Texture>& art : Texture::LoadedArt()) {
            if (art->Name() == name) return art;
        }
        return nullptr;
    }
};

}  // namespace

// The 640x360 window shows the start screen at half its 1280x720 layout: the logo (1040x320
// pixels, laid out 728x224) is drawn 364x112 and the backdrop (1280x720) 640x360, so each is
// uploaded at the next sixteenth of its size at or above that, never below what is drawn, and
// the screen looks as it does with every picture uploaded whole.
TEST_F(StartScreenArtTest, TheStartScreensArtIsUploadedAtTheSizeItIsDrawnAndLooksTheSame) {
    Load("MainMenu");
    StepFrames(2);
    const PixelImage shrunk = Draw();
    const std::shared_ptr<Texture> logo = Art("ui/logo");
    const std::shared_ptr<Texture> backdrop = Art("ui/background");
    ASSERT_TRUE(logo && backdrop);
    // 364 / 1040 = 0.35, up to 6/16: 390x120.
    EXPECT_EQ(logo->UploadedSize(), std::pair(390, 120));
    EXPECT_EQ(backdrop->UploadedSize(), std::pair(640, 360));
    EXPECT_EQ(logo->Width(), 1040);

    // Every picture of the screen uploaded whole, as before.
    for (std::shared_ptr<Texture>& art : Texture::LoadedArt()) art->ShowAtMost(1);
    const PixelImage whole = Draw();
    EXPECT_EQ(logo->UploadedSize(), std::pair(1040, 320));
    ASSERT_EQ(shrunk.rgba.size(), whole.rgba.size());
    // Averaged texels in place of every second or third one picked: edges differ a little,
    // nothing moves or changes colour.
    double difference = 0;
    for (size_t i = 0; i < shrunk.rgba.size(); ++i) {
        difference += std::abs(static_cast<int>(shrunk.rgba[i]) - static_cast<int>(whole.rgba[i]));
    }
    EXPECT_LT(difference / static_cast<double>(shrunk.rgba.size()), 4.0) << "mean step of a channel";
    EXPECT_EQ(window->GetGraphics().FailedDraws(), 0);
}
