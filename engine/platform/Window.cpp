#include "engine/platform/Window.hpp"

#include "engine/core/Log.hpp"
#include "engine/input/InputState.hpp"
#include "engine/platform/WindowPlacement.hpp"
#include "engine/platform/internal/WindowManagerless.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/TextRasterizer.hpp"
#include "engine/render/internal/GraphicsImpl.hpp"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

// Last: routes the media library calls below through the table that opens them when first used.
#include "engine/platform/internal/MediaCalls.hpp"

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Graphics> graphics;
    std::vector<SDL_GameController*> gamepads;
    bool isGamepadEnabled = false;
    bool isPlacementRemembered = false;
    // Where the window goes back to from full screen where no window manager places it.
    SDL_Rect windowed{};

    ~Impl() {
        // The textures, fonts and graphics go before the renderer they live on.
        graphics.reset();
        TextRasterizer::CloseFonts();
        for (SDL_GameController* pad : gamepads) SDL_GameControllerClose(pad);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        // Only what the window started: the sound device may outlive it and has its own share of SDL.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | (isGamepadEnabled ? SDL_INIT_GAMECONTROLLER : 0u));
    }

    // Window points to drawable pixels (they differ on high-DPI screens).
    [[nodiscard]] Vec2 PixelScale() const {
        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(window, &windowW, &windowH);
        const Graphics& g = *graphics;
        return {windowW > 0 ? static_cast<float>(g.Width()) / static_cast<float>(windowW) : 1.f,
                windowH > 0 ? static_cast<float>(g.Height()) / static_cast<float>(windowH) : 1.f};
    }

    void AddGamepad(int deviceIndex) {
        SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
        if (!pad) {
            Log::Warn("A gamepad was plugged in but cannot be opened: {}", SDL_GetError());
            return;
        }
        // SDL reports the pads there at start-up as added too, and may report one twice.
        if (std::find(gamepads.begin(), gamepads.end(), pad) != gamepads.end()) {
            SDL_GameControllerClose(pad);
            return;
        }
        gamepads.push_back(pad);
        const char* name = SDL_GameControllerName(pad);
        Log::Info("Gamepad '{}' connected.", name ? name : "unnamed");
    }

    void RemoveGamepad(SDL_JoystickID instance, InputState& input) {
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(instance);
        const auto found = std::find(gamepads.begin(), gamepads.end(), pad);
        if (!pad || found == gamepads.end()) return;
        gamepads.erase(found);
        SDL_GameControllerClose(pad);
        Log::Info("A gamepad was disconnected.");
        // Its A can no longer be let go of: the button counts as held only on a pad still there.
        input.isGamepadAHeld = std::any_of(gamepads.begin(), gamepads.end(), [](SDL_GameController* other) {
            return SDL_GameControllerGetButton(other, SDL_CONTROLLER_BUTTON_A) != 0;
        });
    }
};

namespace {

constexpr int WINDOW_CHANGE_REDRAW_FRAMES = 3;

// The player's own key for the game's button, looked up by its name.
bool IsBoundKey(SDL_Keycode code) {
    const std::string& name = Input::BoundKey();
    return !name.empty() && code != SDLK_UNKNOWN && SDL_GetKeyFromName(name.c_str()) == code;
}

std::optional<Key> ToKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_d: return Key::D;
    case SDLK_SPACE: return Key::Space;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_F11: return Key::F11;
    default: return std::nullopt;
    }
}

// The cores this process may run on: a process held to some cores (taskset, a container's CPU
// set) has fewer than the machine.
int UsableCores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
#endif
    return std::max(SDL_GetCPUCount(), 1);
}

// Mesa's software rasteriser (where there is no GPU; GPU drivers ignore this): one thread draws a
// 2D frame in less CPU time than several, which spend the difference handing tiles to each other,
// and one thread keeps 60 frames a second up to about a million pixels. Larger windows get a
// thread per million pixels, up to the cores the process may use: more threads than cores take
// turns on them, and a frame waits for the last tile of the slowest (measured at 1920x1080 on two
// busy cores: three threads up to a third more CPU a frame than two, and 30 frames a second
// against 40-48). A player's own setting is kept.
void ChooseSoftwareRasterThreads(int width, int height) {
    constexpr double PIXELS_PER_THREAD = 1.0e6;
    const double pixels = static_cast<double>(std::max(width, 1)) * std::max(height, 1);
    const int wanted = static_cast<int>(std::ceil(pixels / PIXELS_PER_THREAD));
    const int threads = std::clamp(wanted, 1, UsableCores());
    SDL_setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

// The largest icon handed to the window system. X sends the icon in one request, and a request
// past its size limit ends the program with an X error: 1024x1024 already passes the smallest
// limit a server may have, and no panel shows more than 256 pixels.
constexpr int MAX_ICON_EDGE = 256;

// The icon shrunk by a whole factor to at most MAX_ICON_EDGE a side, each pixel the average of its
// block, weighted by alpha so transparent pixels give no dark fringe. Null when it cannot be made.
SDL_Surface* ShrunkIcon(SDL_Surface* icon) {
    SDL_Surface* source = SDL_ConvertSurfaceFormat(icon, SDL_PIXELFORMAT_RGBA32, 0);
    if (!source) return nullptr;
    const int factor = (std::max(source->w, source->h) + MAX_ICON_EDGE - 1) / MAX_ICON_EDGE;
    const int width = std::max(1, source->w / factor);
    const int height = std::max(1, source->h / factor);
    SDL_Surface* shrunk = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shrunk || SDL_LockSurface(source) != 0) {
        SDL_FreeSurface(shrunk);
        SDL_FreeSurface(source);
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (int by = 0; by < factor && y * factor + by < source->h; ++by) {
                const auto* row = static_cast<const Uint8*>(source->pixels) + (y * factor + by) * source->pitch;
                for (int bx = 0; bx < factor && x * factor + bx < source->w; ++bx) {
                    const Uint8* pixel = row + 4 * (x * factor + bx);
                    for (int channel = 0; channel < 3; ++channel) sum[channel] += pixel[channel] * pixel[3];
                    sum[3] += pixel[3];
                }
            }
            Uint8* out = static_cast<Uint8*>(shrunk->pixels) + y * shrunk->pitch + 4 * x;
            for (int channel = 0; channel < 3; ++channel) {
                out[channel] = sum[3] > 0 ? static_cast<Uint8>(std::lround(sum[channel] / sum[3])) : 0;
            }
            out[3] = static_cast<Uint8>(std::lround(sum[3] / (factor * factor)));
        }
    }
    SDL_UnlockSurface(source);
    SDL_FreeSurface(source);
    return shrunk;
}

void SetIcon(SDL_Window* window, const std::string& file) {
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) {
        Log::Warn("The window icon {} cannot be read: {}", file, IMG_GetError());
        return;
    }
    if (icon->w > MAX_ICON_EDGE || icon->h > MAX_ICON_EDGE) {
        SDL_Surface* shrunk = ShrunkIcon(icon);
        if (!shrunk) {
            Log::Warn("The window icon {} is {}x{} and cannot be shrunk ({}); the window has none", file, icon->w,
                      icon->h, SDL_GetError());
            SDL_FreeSurface(icon);
            return;
        }
        Log::Info("The window icon {} is {}x{}; it is shown at {}x{}", file, icon->w, icon->h, shrunk->w, shrunk->h);
        SDL_FreeSurface(icon);
        icon = shrunk;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// Each display's area without panels and docks, first display first.
std::vector<ScreenRect> UsableDisplayBounds() {
    std::vector<ScreenRect> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int index = 0; index < count; ++index) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayUsableBounds(index, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
            displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
    }
    return displays;
}

SDL_Renderer* CreateRenderer(SDL_Window* window) {
    // OpenGL first: Mesa's llvmpipe where there is no GPU is several times faster than SDL's software
    // renderer.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, accelerated)) return renderer;
    Log::Warn("OpenGL rendering is not available ({}); trying other drivers.", SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, accelerated)) return renderer;
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Only the two failures that mean no display carry the hint about one.
    constexpr const char* DISPLAY_HINT =
        "Is a display available (DISPLAY or WAYLAND_DISPLAY)? Run with --headless to play without one.";
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string(SDL_GetError()) + "\n" + DISPLAY_HINT;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // With no display SDL falls back to its invisible drivers; those are for tests and tools that
    // ask for them by name, never a window the player would not see.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool isInvisible = driver == "offscreen" || driver == "dummy";
    if (isInvisible && !(requested && driver == requested)) {
        error = std::string("no display was found\n") + DISPLAY_HINT;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // A 2D renderer never tests depth: no depth or stencil buffer to allocate and clear.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    auto impl = std::make_unique<Impl>();
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.isResizable) flags |= SDL_WINDOW_RESIZABLE;
    ScreenRect placement{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                         settings.width, settings.height};
    bool isFullscreen = settings.isFullscreen;
    if (settings.isPlacementRemembered) {
        placement = WindowPlacement::Choose(UsableDisplayBounds(), WindowPlacement::Remembered());
        isFullscreen = isFullscreen || WindowPlacement::WasFullscreen();
    }
    // A full-screen window is made at the display's own size, so the driver's buffers never see a
    // resize; the rectangle given is the one leaving full screen goes back to.
    if (isFullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(settings.title.c_str(), placement.x, placement.y, placement.width,
                                    placement.height, flags);
    if (!impl->window) {
        error = "the window system refused a window of " + std::to_string(placement.width) + "x" +
                std::to_string(placement.height) + " at " + std::to_string(placement.x) + "," +
                std::to_string(placement.y) + (isFullscreen ? " (full screen)" : "") + ": " + SDL_GetError();
        return nullptr;
    }
    impl->isPlacementRemembered = settings.isPlacementRemembered;
    if (!settings.iconFile.empty()) SetIcon(impl->window, settings.iconFile);
    int width = 0, height = 0;
    SDL_GetWindowSize(impl->window, &width, &height);
    ChooseSoftwareRasterThreads(width, height);
    impl->renderer = CreateRenderer(impl->window);
    if (!impl->renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    // After the renderer, which may make the window again for its drawing.
    if (isFullscreen) {
        SDL_Rect display{};
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(impl->window), &display);
        const auto centred = [](int at, int size, int start, int span) {
            const bool isCentred = (static_cast<unsigned>(at) & 0xFFFF0000u) == SDL_WINDOWPOS_CENTERED_MASK;
            return isCentred ? start + (span - size) / 2 : at;
        };
        impl->windowed = {centred(placement.x, placement.width, display.x, display.w),
                          centred(placement.y, placement.height, display.y, display.h), placement.width,
                          placement.height};
        PlaceWithoutWindowManager(impl->window, true, impl->windowed);
    }
    impl->graphics = MakeGraphics(impl->renderer);
    Log::Info("Window {}x{} pixels on the '{}' video driver, drawn with SDL's '{}' renderer.", impl->graphics->Width(),
              impl->graphics->Height(), driver, impl->graphics->DriverName());
    SDL_StartTextInput();
    return std::make_unique<Window>(std::move(impl));
}

Window::Window(std::unique_ptr<Impl> windowImpl) : impl(std::move(windowImpl)) {}
Window::~Window() = default;

Graphics& Window::GetGraphics() const { return *impl->graphics; }

bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(impl->window) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::SetFullscreen(bool isFullscreen) {
    if (isFullscreen && !IsFullscreen()) {
        SDL_GetWindowPosition(impl->window, &impl->windowed.x, &impl->windowed.y);
        SDL_GetWindowSize(impl->window, &impl->windowed.w, &impl->windowed.h);
    }
    SDL_SetWindowFullscreen(impl->window, isFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    PlaceWithoutWindowManager(impl->window, isFullscreen, impl->windowed);
    // The state only: leaving full screen, the window reports its windowed size once the window
    // system has resized it, with an event that records it then.
    if (impl->isPlacementRemembered) WindowPlacement::RememberFullscreen(IsFullscreen());
}

int Window::GamepadCount() const { return static_cast<int>(impl->gamepads.size()); }

void Window::RememberPlacement() {
    if (!impl->isPlacementRemembered) return;
    const Uint32 flags = SDL_GetWindowFlags(impl->window);
    WindowPlacement::RememberFullscreen((flags & SDL_WINDOW_FULLSCREEN) != 0);
    // The windowed rectangle is what full screen goes back to; a maximised or minimised window's is
    // not the one the player chose.
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) return;
    ScreenRect rect;
    SDL_GetWindowPosition(impl->window, &rect.x, &rect.y);
    SDL_GetWindowSize(impl->window, &rect.width, &rect.height);
    // The position is the inside's, but a window manager puts the frame's corner where a new window
    // asks to be: kept as it is, the window would creep down by a title bar every run.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(impl->window, &top, &left, nullptr, nullptr) == 0) {
        rect.x -= left;
        rect.y -= top;
    }
    WindowPlacement::Remember(rect);
}

void Window::EnableGamepads() {
    if (impl->isGamepadEnabled) return;
    impl->isGamepadEnabled = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Warn("Gamepads are not available: {}", SDL_GetError());
}

bool Window::PumpEvents(InputState& input) {
    bool isOpen = true;
    const Vec2 scale = impl->PixelScale();
    const Vec2 drawable = impl->graphics->Size();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT: isOpen = false; break;
        case SDL_WINDOWEVENT:
            // A few frames, not one: the driver may take a frame or two to follow a new window size.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESTORED) {
                impl->graphics->ForceRedraw(WINDOW_CHANGE_REDRAW_FRAMES);
            }
            if (event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                RememberPlacement();
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                input.isWindowFocused = false;
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                       event.window.event == SDL_WINDOWEVENT_RESTORED) {
                input.isWindowFocused = true;
            }
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode code = event.key.keysym.sym;
            const bool isAltEnter = code == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0;
            if ((code == SDLK_F11 || isAltEnter) && !event.key.repeat) {
                SetFullscreen(!IsFullscreen());
                break;
            }
            if (auto key = ToKey(code); key && !event.key.repeat) input.PressKey(*key);
            // A held Backspace keeps deleting, as in any text field.
            if (code == SDLK_BACKSPACE && event.key.repeat) input.typedText += InputState::BACKSPACE;
            if (!event.key.repeat) {
                input.pressedKeyName = SDL_GetKeyName(code);
                if (IsBoundKey(code)) input.PressKey(Key::Bound);
            }
            break;
        }
        case SDL_KEYUP:
            if (auto key = ToKey(event.key.keysym.sym)) input.ReleaseKey(*key);
            if (IsBoundKey(event.key.keysym.sym)) input.ReleaseKey(Key::Bound);
            break;
        case SDL_TEXTINPUT: input.typedText += event.text.text; break;
        case SDL_MOUSEMOTION:
            input.mousePosition = {static_cast<float>(event.motion.x) * scale.x,
                                   static_cast<float>(event.motion.y) * scale.y};
            break;
        case SDL_MOUSEWHEEL: {
            const float notches = event.wheel.preciseY;
            input.wheelNotches += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            input.mousePosition = {static_cast<float>(event.button.x) * scale.x,
                                   static_cast<float>(event.button.y) * scale.y};
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input.wasMousePressed = true;
                input.isMouseHeld = true;
            } else {
                input.wasMouseReleased = true;
                input.isMouseHeld = false;
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vec2 at{event.tfinger.x * drawable.x, event.tfinger.y * drawable.y};
            auto found = std::find_if(input.touches.begin(), input.touches.end(),
                                      [&](const Touch& t) { return t.fingerId == event.tfinger.fingerId; });
            if (found == input.touches.end()) {
                if (event.type != SDL_FINGERDOWN) break;
                input.touches.push_back(Touch{event.tfinger.fingerId, TouchPhase::Began, at, {}});
                break;
            }
            found->deltaPosition += at - found->position;
            found->position = at;
            if (event.type == SDL_FINGERUP)
                found->phase = TouchPhase::Ended;
            else if (found->phase != TouchPhase::Began)
                found->phase = TouchPhase::Moved;
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: impl->AddGamepad(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: impl->RemoveGamepad(event.cdevice.which, input); break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
                input.wasGamepadAPressed = true;
                input.isGamepadAHeld = true;
            }
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B) input.wasGamepadBPressed = true;
            input.pressedGamepadButton = event.cbutton.button;
            if (event.cbutton.button == Input::BoundGamepadButton()) {
                input.wasGamepadBoundPressed = true;
                input.isGamepadBoundHeld = true;
            }
            break;
        case SDL_CONTROLLERBUTTONUP:
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A) input.isGamepadAHeld = false;
            if (event.cbutton.button == Input::BoundGamepadButton()) input.isGamepadBoundHeld = false;
            break;
        default: break;
        }
    }
    return isOpen;
}

bool Window::Present() {
    if (!impl->graphics->EndFrame()) return false;
    SDL_RenderPresent(impl->renderer);
    return true;
}
