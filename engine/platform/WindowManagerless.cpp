#include "engine/platform/internal/WindowManagerless.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

// Last: routes the media library calls below through the table that opens them when first used.
#include "engine/platform/internal/MediaCalls.hpp"

// The X library is the one SDL already loaded for its window; it is looked up, not linked.
void PlaceWithoutWindowManager(SDL_Window* window, bool isFullscreen, const SDL_Rect& windowed) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    using InternAtom = Atom (*)(Display*, const char*, Bool);
    using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                                unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    using MoveResize = int (*)(Display*, Window, int, int, unsigned int, unsigned int);
    using Flush = int (*)(Display*);
    using Root = Window (*)(Display*);
    auto internAtom = reinterpret_cast<InternAtom>(dlsym(RTLD_DEFAULT, "XInternAtom"));
    auto getProperty = reinterpret_cast<GetProperty>(dlsym(RTLD_DEFAULT, "XGetWindowProperty"));
    auto release = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "XFree"));
    auto moveResize = reinterpret_cast<MoveResize>(dlsym(RTLD_DEFAULT, "XMoveResizeWindow"));
    auto flush = reinterpret_cast<Flush>(dlsym(RTLD_DEFAULT, "XFlush"));
    auto root = reinterpret_cast<Root>(dlsym(RTLD_DEFAULT, "XDefaultRootWindow"));
    if (!internAtom || !getProperty || !release || !moveResize || !flush || !root) return;
    Display* display = info.info.x11.display;
    // A window manager that follows the desktop conventions names its window on the root window.
    const Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check != 0) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* value = nullptr;
        const bool isManaged = getProperty(display, root(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                                           &count, &remaining, &value) == Success &&
                               count > 0;
        if (value) release(value);
        if (isManaged) return;
    }
    SDL_Rect bounds = windowed;
    if (isFullscreen && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) return;
    if (bounds.w <= 0 || bounds.h <= 0) return;
    moveResize(display, info.info.x11.window, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
               static_cast<unsigned>(bounds.h));
    flush(display);
}

