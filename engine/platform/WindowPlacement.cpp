/*
 * Works out the rectangle a window opens with and keeps its last position, size and full-screen
 * state in the settings store. Remembered reads the stored rectangle back, Choose tests it against
 * the displays' usable areas, and Fitted supplies a fresh one when it no longer suits. The
 * Remember methods write only values that differ from the stored ones.
 */
#include "engine/platform/WindowPlacement.hpp"

#include "engine/platform/SettingsStore.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

constexpr std::string_view X_KEY = "WindowX";
constexpr std::string_view Y_KEY = "WindowY";
constexpr std::string_view WIDTH_KEY = "WindowWidth";
constexpr std::string_view HEIGHT_KEY = "WindowHeight";
constexpr std::string_view FULLSCREEN_KEY = "WindowFullscreen";

ScreenRect CentredIn(const ScreenRect& area, int width, int height) {
    return {area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width, height};
}

void SetIfChanged(std::string_view key, int value) {
    // Every setter marks the store for writing; a window that did not move needs no write.
    if (!SettingsStore::HasKey(key) || SettingsStore::GetInt(key) != value) SettingsStore::SetInt(key, value);
}

}  // namespace

bool ScreenRect::Contains(const ScreenRect& other) const {
    return other.x >= x && other.y >= y && other.x + other.width <= x + width &&
           other.y + other.height <= y + height;
}

ScreenRect WindowPlacement::Fitted(const ScreenRect& usable) {
    const double widthLimit = usable.width * SCREEN_SHARE;
    const double heightLimit = usable.height * SCREEN_SHARE;
    // The tighter side sets the size. A usable area of 1920x1040 gives limits of 1728 and 936, so
    // scales of 108 and 104; 104 wins and the window is 1664x936, placed 128 in and 52 down.
    const double scale = std::min(widthLimit / ASPECT_WIDTH, heightLimit / ASPECT_HEIGHT);
    // Rounding down keeps the window within its share; the floor of 1 keeps a tiny or empty area
    // from giving a window without size.
    const int width = std::max(1, static_cast<int>(std::floor(scale * ASPECT_WIDTH)));
    const int height = std::max(1, static_cast<int>(std::floor(scale * ASPECT_HEIGHT)));
    return CentredIn(usable, width, height);
}

ScreenRect WindowPlacement::Choose(const std::vector<ScreenRect>& usableDisplays,
                                   const std::optional<ScreenRect>& remembered) {
    if (usableDisplays.empty()) return remembered.value_or(ScreenRect{0, 0, 1280, 720});
    if (remembered) {
        for (const ScreenRect& display : usableDisplays) {
            if (display.Contains(*remembered)) return *remembered;
        }
        const ScreenRect& first = usableDisplays.front();
        // The old position is dropped here, since no display holds the whole rectangle there.
        if (remembered->width <= first.width && remembered->height <= first.height) {
            return CentredIn(first, remembered->width, remembered->height);
        }
    }
    return Fitted(usableDisplays.front());
}

std::optional<ScreenRect> WindowPlacement::Remembered() {
    // One missing key voids the rectangle, so a partly written one is never used.
    for (std::string_view key : {X_KEY, Y_KEY, WIDTH_KEY, HEIGHT_KEY}) {
        if (!SettingsStore::HasKey(key)) return std::nullopt;
    }
    const ScreenRect rect{SettingsStore::GetInt(X_KEY), SettingsStore::GetInt(Y_KEY),
                          SettingsStore::GetInt(WIDTH_KEY), SettingsStore::GetInt(HEIGHT_KEY)};
    if (rect.width <= 0 || rect.height <= 0) return std::nullopt;
    return rect;
}

bool WindowPlacement::WasFullscreen() { return SettingsStore::GetInt(FULLSCREEN_KEY) != 0; }

void WindowPlacement::Remember(const ScreenRect& windowed) {
    // An empty rectangle leaves the last good one in the store; Remembered would reject it anyway.
    if (windowed.width <= 0 || windowed.height <= 0) return;
    SetIfChanged(X_KEY, windowed.x);
    SetIfChanged(Y_KEY, windowed.y);
    SetIfChanged(WIDTH_KEY, windowed.width);
    SetIfChanged(HEIGHT_KEY, windowed.height);
}

void WindowPlacement::RememberFullscreen(bool isFullscreen) { SetIfChanged(FULLSCREEN_KEY, isFullscreen ? 1 : 0); }
