/*
 * Checks how a window's size, place and full-screen state are chosen and kept between runs. The
 * first test feeds WindowPlacement::Choose a table of displays and remembered rectangles, with no
 * window at all. The fixture then opens real windows, and its Restart sends the settings through
 * the file before opening the next one. The data folder must be overridden before the store is
 * used, and a window must be open before the display is asked for its bounds.
 */
#include "engine/platform/WindowPlacement.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/DataFolder.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/PixelImage.hpp"
#include "support/ScopedEnv.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <ostream>
#include <string>

// GoogleTest finds this by argument-dependent lookup, so it must stand in ScreenRect's own
// namespace, outside the unnamed one below. {10, 20, 480, 270} prints as "480x270 at 10,20".
void PrintTo(const ScreenRect& rect, std::ostream* out) {
    *out << rect.width << "x" << rect.height << " at " << rect.x << "," << rect.y;
}

namespace {

TEST(WindowPlacementTest, TheRememberedWindowIsKeptWhileItFitsElseA16By9WindowThatFitsTheScreen) {
    // The fields are x, y, width, height. The panel display begins at y 32, so a centred window
    // must have that origin added.
    const ScreenRect small{0, 0, 800, 600};
    const ScreenRect wideWithPanel{0, 32, 1920, 1048};
    const ScreenRect secondDisplay{1920, 0, 1280, 1024};
    struct Case {
        const char* name;
        std::vector<ScreenRect> displays;
        std::optional<ScreenRect> remembered;
        ScreenRect expected;
    };
    // A fitted window takes at most nine tenths of each side. For 800x600 the width decides: 720,
    // then 720 * 9 / 16 = 405, centred at 40 and 97 (97.5 cut). For 1920x1048 the height decides:
    // 943, then a width of 1676, at x 122 and y 32 + 52 = 84. A remembered window that is off the
    // screen but small enough keeps its size and is centred: 1000x600 lands at 460 and 32 + 224 =
    // 256.
    const Case cases[] = {
        {"first run on an 800x600 screen", {small}, std::nullopt, {40, 97, 720, 405}},
        {"first run under a top panel", {wideWithPanel}, std::nullopt, {122, 84, 1676, 943}},
        {"remembered and still on screen", {small}, ScreenRect{10, 20, 480, 270}, {10, 20, 480, 270}},
        {"remembered on the second display", {wideWithPanel, secondDisplay}, ScreenRect{2000, 100, 1000, 600},
         {2000, 100, 1000, 600}},
        {"the second display went away", {wideWithPanel}, ScreenRect{2000, 100, 1000, 600}, {460, 256, 1000, 600}},
        {"remembered from a bigger screen", {small}, ScreenRect{0, 0, 1280, 720}, {40, 97, 720, 405}},
        {"partly off the screen but small enough", {small}, ScreenRect{700, 500, 320, 180}, {240, 210, 320, 180}},
        {"under the panel", {wideWithPanel}, ScreenRect{100, 0, 640, 360}, {640, 376, 640, 360}},
        {"no display known", {}, std::nullopt, {0, 0, 1280, 720}},
        // Sums near the int limit must not wrap into a rectangle that seems to fit.
        {"a display at the far end of the desktop", {ScreenRect{2147483000, 0, 600, 600}},
         ScreenRect{2147483000, 10, 500, 200}, {2147483000, 10, 500, 200}},
        {"a huge window far along", {small}, ScreenRect{2147483647, 2147483647, 2147483647, 2147483647},
         {40, 97, 720, 405}},
        {"a huge window at the origin", {small}, ScreenRect{0, 0, 2147483647, 2147483647}, {40, 97, 720, 405}},
        {"far to the left", {small}, ScreenRect{-2147483647 - 1, 0, 320, 180}, {240, 210, 320, 180}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowPlacement::Choose(c.displays, c.remembered), c.expected) << c.name;
    }
}

// A real window on SDL's offscreen driver, with the settings store in a fresh data folder.
class WindowRememberingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The override comes first, so that the emptied store reads from the temporary folder and
        // not from the player's own settings.
        DataFolder::SetOverride(temp.Path());
        SettingsStore::ResetForTests();
    }
    void TearDown() override {
        // The window goes while the store and the override still stand, so anything it stores on
        // closing stays inside this test.
        window.reset();
        SettingsStore::ResetForTests();
        DataFolder::ClearOverride();
    }
    void Open() {
        // Assigning the new window directly would open it while the old one was still alive.
        window.reset();
        WindowSettings settings;
        settings.isPlacementRemembered = true;
        std::string error;
        window = Window::Open(settings, error);
        ASSERT_TRUE(window) << error;
    }
    // As if the game had quit and started again: what was remembered goes through the file.
    void Restart() {
        // Closing comes before Save, so whatever the window stores as it goes reaches the file
        // too; the reset after it makes Open read that file.
        window.reset();
        ASSERT_TRUE(SettingsStore::Save());
        SettingsStore::ResetForTests();
        Open();
    }
    [[nodiscard]] ScreenRect Usable() const {
        SDL_Rect bounds{};
        EXPECT_EQ(SDL_GetDisplayUsableBounds(0, &bounds), 0) << SDL_GetError();
        return {bounds.x, bounds.y, bounds.w, bounds.h};
    }
    // The place is left at 0,0 because these tests compare sizes.
    [[nodiscard]] ScreenRect Size() const {
        return {0, 0, window->GetGraphics().Width(), window->GetGraphics().Height()};
    }

    // Members are destroyed in reverse order: the window first, then its folder, then the driver
    // setting it was opened under.
    ScopedEnv videoDriver{"SDL_VIDEODRIVER", std::string("offscreen")};
    TempFolder temp;
    std::unique_ptr<Window> window;
};

TEST_F(WindowRememberingTest, SizeAndFullScreenAreKeptFromOneRunToTheNext) {
    Open();
    const ScreenRect fitted = WindowPlacement::Fitted(Usable());
    EXPECT_EQ(Size(), (ScreenRect{0, 0, fitted.width, fitted.height})) << "the first run fits the screen";

    // 400x240 is not 16 by 9, so getting it back shows that the size was remembered and not fitted
    // anew.
    WindowPlacement::Remember({20, 30, 400, 240});
    Restart();
    EXPECT_EQ(Size(), (ScreenRect{0, 0, 400, 240}));
    EXPECT_FALSE(window->IsFullscreen());

    window->SetFullscreen(true);
    Restart();
    EXPECT_TRUE(window->IsFullscreen());
    EXPECT_EQ(WindowPlacement::Remembered(), (ScreenRect{20, 30, 400, 240}))
        << "full screen keeps the windowed rectangle to go back to";

    window->SetFullscreen(false);
    Restart();
    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_EQ(Size(), (ScreenRect{0, 0, 400, 240})) << "back to the windowed rectangle";

    // Three times the usable size is too big whatever display size the driver reports.
    WindowPlacement::Remember({0, 0, Usable().width * 3, Usable().height * 3});
    Restart();
    EXPECT_EQ(Size(), (ScreenRect{0, 0, fitted.width, fitted.height})) << "too big for the screen now";
}

// A rectangle no window can have is dropped from the settings (and the window's real place written
// in its stead on the way out), in a window or in full screen: it never stops a start.
TEST_F(WindowRememberingTest, ABrokenRememberedRectangleIsDroppedAndTheWindowFitsTheScreen) {
    Open();
    const ScreenRect fitted = WindowPlacement::Fitted(Usable());
    // The largest int. The smallest is written -MOST - 1 below, since 2147483648 does not fit an
    // int literal.
    constexpr int MOST = 2147483647;
    const ScreenRect broken[] = {{0, 0, 0, 200},          {0, 0, -5, 200},       {MOST, MOST, MOST, MOST},
                                 {0, 0, MOST, MOST},      {0, 0, 16385, 200},    {-MOST - 1, 0, 400, 200},
                                 {40000, 0, 400, 200}};
    for (const bool isFullscreen : {false, true}) {
        for (const ScreenRect& rect : broken) {
            SCOPED_TRACE(testing::PrintToString(rect) + (isFullscreen ? " in full screen" : ""));
            // Written key by key, past Remember, so the broken numbers reach the store just as
            // they are.
            SettingsStore::SetInt("WindowX", rect.x);
            SettingsStore::SetInt("WindowY", rect.y);
            SettingsStore::SetInt("WindowWidth", rect.width);
            SettingsStore::SetInt("WindowHeight", rect.height);
            SettingsStore::SetInt("WindowFullscreen", isFullscreen ? 1 : 0);
            // An ASSERT inside Restart leaves that function alone; without this wrapper the test
            // would go on to use a null window.
            ASSERT_NO_FATAL_FAILURE(Restart());
            EXPECT_FALSE(SettingsStore::HasKey("WindowWidth")) << "mended in the settings";
            // In full screen the window does not have the windowed size, so the fitted size is
            // checked in a window alone.
            if (!isFullscreen) {
                EXPECT_EQ(Size(), (ScreenRect{0, 0, fitted.width, fitted.height}));
            }
            EXPECT_EQ(window->IsFullscreen(), isFullscreen);
            window->SetFullscreen(false);
        }
    }
}

// X sends the icon in one request: one past the server's limit ends the game with an X error.
// A large icon is shrunk by a whole factor to 256 pixels at most, its colour kept.
TEST_F(WindowRememberingTest, ALargeIconIsShrunkBeforeTheWindowSystemSeesIt) {
    struct Case {
        int width;
        int height;
        // Null when the icon should be left as it is.
        const char* shownAs;
    };
    // The factor is the longer side over 256, rounded up: 300 gives 2, so 150x150; 4000 gives 16,
    // so 250 wide, and the height of 10 / 16 is held at 1 rather than falling to 0.
    const Case cases[] = {{4096, 4096, "256x256"}, {2048, 2048, "256x256"}, {300, 300, "150x150"},
                          {4000, 10, "250x1"}, {256, 256, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        PixelImage icon;
        icon.width = c.width;
        icon.height = c.height;
        icon.rgba.assign(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height) * 4, 200);
        const std::filesystem::path file = temp.Path() / "icon.png";
        ASSERT_TRUE(icon.SavePng(file));
        // Otherwise a message from an earlier case would still be found, and the 256x256 case
        // expects none.
        Log::ClearRecent();
        window.reset();
        WindowSettings settings;
        settings.iconFile = file.string();
        std::string error;
        window = Window::Open(settings, error);
        ASSERT_TRUE(window) << error;
        if (c.shownAs) {
            EXPECT_TRUE(Log::RecentlyLogged(std::string("it is shown at ") + c.shownAs));
        } else {
            EXPECT_FALSE(Log::RecentlyLogged("it is shown at")) << "small enough as it is";
        }
    }
}

}  // namespace
