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
};

// The game's window with its renderer: SDL_Renderer on OpenGL where it can, else any accelerated
// driver, else software. Events turn into the input snapshot; F11 and Alt+Enter toggle full screen.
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

    // Adds the events since the last call to `input` (which keeps what is held from frame to frame).
    // False once the window was asked to close.
    bool PumpEvents(InputState& input);
    // Shows the frame drawn; false when it was the frame already on screen and nothing was shown.
    bool Present();

private:
    std::unique_ptr<Impl> impl;
};
