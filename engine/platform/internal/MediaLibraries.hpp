#pragma once
// The window, image, font and sound-file libraries are opened when the engine first needs one of
// them, not when the program starts: a headless race never loads them, nor the X11, Wayland, sound
// server and codec libraries they pull in (about 65 shared objects, most of the start-up time).
//
// Engine sources call them through MediaCalls.hpp, which routes each call through the table here.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <sndfile.h>

// From SDL_syswm.h, which would bring the X11 headers and their macros into every user of this one.
struct SDL_SysWMinfo;
extern "C" SDL_bool SDL_GetWindowWMInfo(SDL_Window* window, SDL_SysWMinfo* info);

// (library, function): every function of the four libraries the engine calls.
#define FLIPWHEEL_MEDIA_FUNCTIONS(X)                                                                          \
    X(SDL, SDL_CloseAudioDevice) X(SDL, SDL_ConvertSurfaceFormat) X(SDL, SDL_CreateRGBSurfaceWithFormat)      \
    X(SDL, SDL_CreateRGBSurfaceWithFormatFrom) X(SDL, SDL_CreateRenderer) X(SDL, SDL_CreateTextureFromSurface) \
    X(SDL, SDL_CreateWindow) X(SDL, SDL_DestroyRenderer) X(SDL, SDL_DestroyTexture) X(SDL, SDL_DestroyWindow)   \
    X(SDL, SDL_FillRect) X(SDL, SDL_FreeSurface) X(SDL, SDL_GL_SetAttribute) X(SDL, SDL_GameControllerClose)    \
    X(SDL, SDL_GameControllerFromInstanceID) X(SDL, SDL_GameControllerGetButton)                              \
    X(SDL, SDL_GameControllerHasRumble) X(SDL, SDL_GameControllerName) X(SDL, SDL_GameControllerOpen)          \
    X(SDL, SDL_GameControllerRumble) X(SDL, SDL_GetCPUCount)                           \
    X(SDL, SDL_GetCurrentAudioDriver) X(SDL, SDL_GetCurrentVideoDriver) X(SDL, SDL_GetDisplayBounds)           \
    X(SDL, SDL_GetDisplayUsableBounds) X(SDL, SDL_GetError) X(SDL, SDL_GetKeyFromName) X(SDL, SDL_GetKeyName)  \
    X(SDL, SDL_GetNumVideoDisplays) X(SDL, SDL_GetRendererInfo) X(SDL, SDL_GetRendererOutputSize)              \
    X(SDL, SDL_GetWindowBordersSize) X(SDL, SDL_GetWindowDisplayIndex) X(SDL, SDL_GetWindowFlags)              \
    X(SDL, SDL_GetWindowPosition) X(SDL, SDL_GetWindowSize) X(SDL, SDL_GetWindowWMInfo) X(SDL, SDL_Init)        \
    X(SDL, SDL_InitSubSystem) X(SDL, SDL_IntersectRect) X(SDL, SDL_IsGameController)                           \
    X(SDL, SDL_JoystickGetDeviceInstanceID) X(SDL, SDL_LockSurface) X(SDL, SDL_NumJoysticks)                   \
    X(SDL, SDL_OpenAudioDevice) X(SDL, SDL_OpenURL) X(SDL, SDL_PauseAudioDevice) X(SDL, SDL_PollEvent)         \
    X(SDL, SDL_QueryTexture) X(SDL, SDL_QuitSubSystem) X(SDL, SDL_RenderClear) X(SDL, SDL_RenderGeometry) X(SDL, SDL_RenderPresent)     \
    X(SDL, SDL_RenderReadPixels) X(SDL, SDL_RenderSetClipRect) X(SDL, SDL_RenderSetViewport) X(SDL, SDL_SetHint) \
    X(SDL, SDL_SetRenderDrawBlendMode) X(SDL, SDL_SetRenderDrawColor) X(SDL, SDL_SetSurfaceAlphaMod)           \
    X(SDL, SDL_SetSurfaceBlendMode) X(SDL, SDL_SetTextureBlendMode) X(SDL, SDL_SetTextureScaleMode)            \
    X(SDL, SDL_SetWindowFullscreen) X(SDL, SDL_SetWindowIcon) X(SDL, SDL_StartTextInput) X(SDL, SDL_TLSCleanup) \
    X(SDL, SDL_UnlockSurface) X(SDL, SDL_UpperBlit) X(SDL, SDL_WasInit) X(SDL, SDL_getenv)    \
    X(SDL, SDL_setenv)                                                                                        \
    X(IMAGE, IMG_Load) X(IMAGE, IMG_SavePNG)                                                                  \
    X(FONT, TTF_CloseFont) X(FONT, TTF_FontAscent) X(FONT, TTF_GlyphIsProvided32) X(FONT, TTF_GlyphMetrics32)  \
    X(FONT, TTF_Init) X(FONT, TTF_OpenFont) X(FONT, TTF_Quit) X(FONT, TTF_RenderUTF8_Blended_Wrapped)         \
    X(FONT, TTF_SetFontHinting) X(FONT, TTF_SetFontOutline) X(FONT, TTF_SetFontWrappedAlign) X(FONT, TTF_SizeUTF8) \
    X(FONT, TTF_WasInit)                                                                                      \
    X(SOUND_FILE, sf_close) X(SOUND_FILE, sf_command) X(SOUND_FILE, sf_open) X(SOUND_FILE, sf_readf_short)    \
    X(SOUND_FILE, sf_seek) X(SOUND_FILE, sf_strerror)

namespace MediaLibraries {

struct Functions {
#define FLIPWHEEL_MEDIA_POINTER(library, name) decltype(&::name) name;
    FLIPWHEEL_MEDIA_FUNCTIONS(FLIPWHEEL_MEDIA_POINTER)
#undef FLIPWHEEL_MEDIA_POINTER
};

// The table, opening the libraries on the first call. A library that cannot be opened ends the
// program with a message naming it, as the loader did when the program linked it.
const Functions& Get();
// Whether Get() has opened them: nothing of theirs can have been started before.
bool AreOpen();

}  // namespace MediaLibraries
