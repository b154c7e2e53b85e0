/*
 * Decides where the game window opens and keeps its last rectangle and full-screen flag in
 * SettingsStore. At start, Remembered reads and checks the stored rectangle, and Choose matches it
 * against the displays or falls back to Fitted. Later, Remember and RememberFullscreen write back
 * only what differs. Reading and writing share IsUsable, so a rectangle Remember accepts is not
 * rejected at the next start.
 */
#include "engine/platform/WindowPlacement.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/SettingsStore.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::string_view X_KEY = "WindowX";
constexpr std::string_view Y_KEY = "WindowY";
constexpr std::string_view WIDTH_KEY = "WindowWidth";
constexpr std::string_view HEIGHT_KEY = "WindowHeight";
constexpr std::string_view FULLSCREEN_KEY = "WindowFullscreen";

// Keeps the size as given, even when it exceeds the area; the window then sticks out on both
// sides. A width of 1280 in an area 1920 wide at x 0 starts at 320.
ScreenRect CentredIn(const ScreenRect& area, int width, int height) {
    // In 64 bits: a remembered size near the int limit must not wrap the sum.
    const auto offset = [](int start, int areaSize, int size) {
        return static_cast<int>(std::int64_t{start} + (std::int64_t{areaSize} - size) / 2);
    };
    return {offset(area.x, area.width, width), offset(area.y, area.height, height), width, height};
}

// The HasKey test matters for a first run: a key not stored yet is written even if GetInt happens
// to answer the same value, and Remembered needs all four keys present.
void SetIfChanged(std::string_view key, int value) {
    // Every setter marks the store for writing; a window that did not move needs no write.
    if (!SettingsStore::HasKey(key) || SettingsStore::GetInt(key) != value) SettingsStore::SetInt(key, value);
}

}  // namespace

bool ScreenRect::Contains(const ScreenRect& other) const {
    // Ends are exclusive and summed in 64 bits, so equal rectangles contain each other and a huge
    // size cannot wrap.
    const auto end = [](int start, int size) { return std::int64_t{start} + size; };
    return other.x >= x && other.y >= y && end(other.x, other.width) <= end(x, width) &&
           end(other.y, other.height) <= end(y, height);
}

ScreenRect WindowPlacement::Fitted(const ScreenRect& usable) {
    const double widthLimit = usable.width * SCREEN_SHARE;
    const double heightLimit = usable.height * SCREEN_SHARE;
    // The tighter side sets the scale. A usable 1920x1040 gives limits 1728 and 936, so 108
    // against 104; 104 wins and the window is 1664x936.
    const double scale = std::min(widthLimit / ASPECT_WIDTH, heightLimit / ASPECT_HEIGHT);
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
        // Reached also by a window straddling two displays, since neither contains it whole. Only
        // the first display is tried, and an exact fit counts.
        if (remembered->width <= first.width && remembered->height <= first.height) {
            return CentredIn(first, remembered->width, remembered->height);
        }
    }
    return Fitted(usableDisplays.front());
}

std::optional<ScreenRect> WindowPlacement::Remembered() {
    for (std::string_view key : {X_KEY, Y_KEY, WIDTH_KEY, HEIGHT_KEY}) {
        if (!SettingsStore::HasKey(key)) return std::nullopt;
    }
    const ScreenRect rect{SettingsStore::GetInt(X_KEY), SettingsStore::GetInt(Y_KEY),
                          SettingsStore::GetInt(WIDTH_KEY), SettingsStore::GetInt(HEIGHT_KEY)};
    if (IsUsable(rect)) return rect;
    // Mended, not kept: the store forgets it and the window's real place replaces it on its way out.
    Log::Warn("The remembered window ({}x{} at {},{}) cannot be a window; it opens at the size that fits the screen",
              rect.width, rect.height, rect.x, rect.y);
    // FULLSCREEN_KEY is left out, so the full-screen choice outlives a dropped rectangle.
    for (std::string_view key : {X_KEY, Y_KEY, WIDTH_KEY, HEIGHT_KEY}) SettingsStore::DeleteKey(key);
    return std::nullopt;
}

bool WindowPlacement::IsUsable(const ScreenRect& rect) {
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    return within(rect.width, 1, MAX_EDGE) && within(rect.height, 1, MAX_EDGE) &&
           within(rect.x, -MAX_POSITION, MAX_POSITION) && within(rect.y, -MAX_POSITION, MAX_POSITION);
}

bool WindowPlacement::WasFullscreen() { return SettingsStore::GetInt(FULLSCREEN_KEY) != 0; }

void WindowPlacement::Remember(const ScreenRect& windowed) {
    // An unusable rectangle leaves the earlier stored one untouched.
    if (!IsUsable(windowed)) return;
    SetIfChanged(X_KEY, windowed.x);
    SetIfChanged(Y_KEY, windowed.y);
    SetIfChanged(WIDTH_KEY, windowed.width);
    SetIfChanged(HEIGHT_KEY, windowed.height);
}

void WindowPlacement::RememberFullscreen(bool isFullscreen) { SetIfChanged(FULLSCREEN_KEY, isFullscreen ? 1 : 0); }
