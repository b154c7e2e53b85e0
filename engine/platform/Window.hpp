#pragma once

#include <memory>
#include <string>

class Graphics;
struct InputState;

struct WindowSettings {
    std::string title = "Flipwheel";
    int width = 1280;
    int height = 720;
    bool isFullscreen = false;
    bool isResizable = true;
    // The game's own window: width and height give way to the last run's window when it still
    // fits a display, else to a 16:9 window that fits the screen; the placement and the full-screen
    // state are remembered in the settings store. Tests and tools keep the size they ask for.
    bool isPlacementRemembered = false;
    // A PNG for the title bar and the task switcher; none when empty.
    std::string iconFile;
};

// The game's window with its renderer: SDL_Renderer on OpenGL where it can, else any accelerated
// driver, else software. Events turn into the input snapshot; F11 and Alt+Enter toggle full screen.
// Gamepads may come and go while it runs: each one plugged in is opened, each one pulled out closed.
class Window {
public:
    struct Impl;

    // nullptr when no window can be made; `error` then says why.
    [[nodiscard]] static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);

    explicit Window(std::unique_ptr<Impl> impl);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    [[nodiscard]] Graphics& GetGraphics() const;
    [[nodiscard]] bool IsFullscreen() const;
    void SetFullscreen(bool isFullscreen);
    // Opens the gamepad subsystem; kept out of start-up so the first frame is not held up by it.
    void EnableGamepads();
    [[nodiscard]] int GamepadCount() const;
    // Puts the window's placement into the settings store (with isPlacementRemembered; else a no-op).
    // Also done as the window moves, resizes or changes full screen.
    void RememberPlacement();

    // Adds the events since the last call to `input` (which keeps what is held from frame to frame).
    // False once the window was asked to close.
    bool PumpEvents(InputState& input);
    // Shows the frame drawn; false when it was the frame already on screen and nothing was shown.
    bool Present();

private:
    std::unique_ptr<Impl> impl;
};
