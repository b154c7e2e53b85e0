#pragma once

#include <optional>
#include <vector>

// A rectangle on the desktop, in screen coordinates (window points).
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] bool Contains(const ScreenRect& other) const;
    bool operator==(const ScreenRect&) const = default;
};

// Where the game's window opens, and what it remembers of the last run in the settings store: the
// windowed rectangle (kept while in full screen, to go back to) and whether it was in full screen.
class WindowPlacement {
public:
    // 16:9, the game's reference shape; 90 % of the usable area where it binds, so a title bar and
    // a frame still fit.
    static constexpr int ASPECT_WIDTH = 16;
    static constexpr int ASPECT_HEIGHT = 9;
    static constexpr double SCREEN_SHARE = 0.9;
    // What a remembered rectangle may be: no window system makes windows wider or taller than
    // this, and X keeps positions in 16 bits.
    static constexpr int MAX_EDGE = 16384;
    static constexpr int MAX_POSITION = 32767;

    // The largest such window for the display's usable area (without panels), centred in it.
    [[nodiscard]] static ScreenRect Fitted(const ScreenRect& usable);
    // The remembered rectangle when it lies wholly in one display's usable area; its size centred
    // on the first display when only the size still fits there (a display went away); else the
    // fitted window of the first display. No displays: the remembered rectangle or a 1280x720 one.
    [[nodiscard]] static ScreenRect Choose(const std::vector<ScreenRect>& usableDisplays,
                                           const std::optional<ScreenRect>& remembered);

    // Nothing when the store has no usable rectangle; one it holds that is not usable is dropped
    // from the store, with a warning.
    [[nodiscard]] static std::optional<ScreenRect> Remembered();
    // A size of 1..MAX_EDGE each way, at a position within MAX_POSITION of the origin.
    [[nodiscard]] static bool IsUsable(const ScreenRect& rect);
    [[nodiscard]] static bool WasFullscreen();
    // Memory only, like every setter of the store: written with the store (the window loop saves at
    // every way out).
    static void Remember(const ScreenRect& windowed);
    static void RememberFullscreen(bool isFullscreen);
};
