#include "engine/platform/internal/MediaLibraries.hpp"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

// Set by the build from the libraries it found: their sonames, so the program opens the versions
// it was built against.
#ifndef FLIPWHEEL_SDL_LIBRARY
#define FLIPWHEEL_SDL_LIBRARY "libSDL2-2.0.so.0"
#endif
#ifndef FLIPWHEEL_IMAGE_LIBRARY
#define FLIPWHEEL_IMAGE_LIBRARY "libSDL2_image-2.0.so.0"
#endif
#ifndef FLIPWHEEL_FONT_LIBRARY
#define FLIPWHEEL_FONT_LIBRARY "libSDL2_ttf-2.0.so.0"
#endif
#ifndef FLIPWHEEL_SOUND_FILE_LIBRARY
#define FLIPWHEEL_SOUND_FILE_LIBRARY "libsndfile.so.1"
#endif

namespace {

std::atomic<bool> isOpen{false};

// Status the loader gives a program whose libraries are missing.
constexpr int MISSING_LIBRARY_STATUS = 127;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "flipwheel: %s\nThe window, images, fonts and sound need it; install it and try again.\n",
                 what);
    std::exit(MISSING_LIBRARY_STATUS);
}

void* Open(const char* soname) {
    // Never closed: SDL's own threads and atexit handlers live in them until the end.
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) Fail(dlerror());
    return library;
}

template <typename Pointer>
void Find(void* library, const char* name, Pointer& pointer) {
    void* address = dlsym(library, name);
    if (address == nullptr) Fail(dlerror());
    pointer = reinterpret_cast<Pointer>(address);
}

MediaLibraries::Functions OpenAll() {
    void* const SDL = Open(FLIPWHEEL_SDL_LIBRARY);
    void* const IMAGE = Open(FLIPWHEEL_IMAGE_LIBRARY);
    void* const FONT = Open(FLIPWHEEL_FONT_LIBRARY);
    void* const SOUND_FILE = Open(FLIPWHEEL_SOUND_FILE_LIBRARY);
    MediaLibraries::Functions functions{};
#define FLIPWHEEL_MEDIA_FIND(library, name) Find(library, #name, functions.name);
    FLIPWHEEL_MEDIA_FUNCTIONS(FLIPWHEEL_MEDIA_FIND)
#undef FLIPWHEEL_MEDIA_FIND
    isOpen.store(true, std::memory_order_release);
    return functions;
}

}  // namespace

const MediaLibraries::Functions& MediaLibraries::Get() {
    static const Functions functions = OpenAll();
    return functions;
}

bool MediaLibraries::AreOpen() { return isOpen.load(std::memory_order_acquire); }
