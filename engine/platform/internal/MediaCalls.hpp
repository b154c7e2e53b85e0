/*
 * Lets engine sources keep the ordinary C names of the media libraries while each use reads a
 * function pointer from the one table behind MediaLibraries::Get(). The preprocessor swaps the
 * names from the include to the end of the source, whatever the scope. Two state queries look at
 * AreOpen first; the other names go straight to Get(), so whichever runs first does the opening.
 * The names here must stay in step with FLIPWHEEL_MEDIA_FUNCTIONS, which gives the table its
 * members.
 */
#pragma once
// Include this header LAST in an engine source that calls SDL, SDL_image, SDL_ttf or libsndfile: it
// turns every call of a listed function into a call through the table of MediaLibraries.hpp, which
// opens the libraries on the first call. A function missing from the list there does not link,
// because the program no longer links these libraries itself.
#include "engine/platform/internal/MediaLibraries.hpp"

// What was never opened was never started, so these answer without opening anything.
#define SDL_WasInit(flags) (MediaLibraries::AreOpen() ? MediaLibraries::Get().SDL_WasInit(flags) : 0u)
// Takes parentheses, unlike the names below, because the call sits inside a conditional. A bare
// TTF_WasInit, as when taking its address, is not replaced.
#define TTF_WasInit() (MediaLibraries::AreOpen() ? MediaLibraries::Get().TTF_WasInit() : 0)

// From here on the bare name is replaced, not the call, so it also works as a function pointer
// value, for example as a deleter passed at run time. A macro is not expanded again inside its own
// expansion, so the member name after Get() stays as it is. The table's header has to come before
// these defines, or the members it declares would be rewritten too.
#define SDL_CloseAudioDevice MediaLibraries::Get().SDL_CloseAudioDevice
#define SDL_ConvertSurfaceFormat MediaLibraries::Get().SDL_ConvertSurfaceFormat
#define SDL_CreateRGBSurfaceWithFormat MediaLibraries::Get().SDL_CreateRGBSurfaceWithFormat
#define SDL_CreateRGBSurfaceWithFormatFrom MediaLibraries::Get().SDL_CreateRGBSurfaceWithFormatFrom
#define SDL_CreateRenderer MediaLibraries::Get().SDL_CreateRenderer
#define SDL_CreateTextureFromSurface MediaLibraries::Get().SDL_CreateTextureFromSurface
#define SDL_CreateWindow MediaLibraries::Get().SDL_CreateWindow
#define SDL_DestroyRenderer MediaLibraries::Get().SDL_DestroyRenderer
#define SDL_DestroyTexture MediaLibraries::Get().SDL_DestroyTexture
#define SDL_DestroyWindow MediaLibraries::Get().SDL_DestroyWindow
#define SDL_FillRect MediaLibraries::Get().SDL_FillRect
#define SDL_FreeSurface MediaLibraries::Get().SDL_FreeSurface
#define SDL_GL_SetAttribute MediaLibraries::Get().SDL_GL_SetAttribute
#define SDL_GameControllerClose MediaLibraries::Get().SDL_GameControllerClose
#define SDL_GameControllerFromInstanceID MediaLibraries::Get().SDL_GameControllerFromInstanceID
#define SDL_GameControllerGetButton MediaLibraries::Get().SDL_GameControllerGetButton
#define SDL_GameControllerHasRumble MediaLibraries::Get().SDL_GameControllerHasRumble
#define SDL_GameControllerName MediaLibraries::Get().SDL_GameControllerName
#define SDL_GameControllerOpen MediaLibraries::Get().SDL_GameControllerOpen
#define SDL_GameControllerRumble MediaLibraries::Get().SDL_GameControllerRumble
// Even a plain query like this one opens the libraries if nothing has yet, so code meant to run
// headless should not call it casually.
#define SDL_GetCPUCount MediaLibraries::Get().SDL_GetCPUCount
#define SDL_GetCurrentAudioDriver MediaLibraries::Get().SDL_GetCurrentAudioDriver
#define SDL_GetCurrentVideoDriver MediaLibraries::Get().SDL_GetCurrentVideoDriver
#define SDL_GetDisplayBounds MediaLibraries::Get().SDL_GetDisplayBounds
#define SDL_GetDisplayUsableBounds MediaLibraries::Get().SDL_GetDisplayUsableBounds
// SDL_image and SDL_ttf define IMG_GetError and TTF_GetError as this name, so those spellings end
// up in the table as well.
#define SDL_GetError MediaLibraries::Get().SDL_GetError
#define SDL_GetKeyFromName MediaLibraries::Get().SDL_GetKeyFromName
#define SDL_GetKeyName MediaLibraries::Get().SDL_GetKeyName
#define SDL_GetNumVideoDisplays MediaLibraries::Get().SDL_GetNumVideoDisplays
#define SDL_GetRendererInfo MediaLibraries::Get().SDL_GetRendererInfo
#define SDL_GetRendererOutputSize MediaLibraries::Get().SDL_GetRendererOutputSize
#define SDL_GetWindowBordersSize MediaLibraries::Get().SDL_GetWindowBordersSize
#define SDL_GetWindowDisplayIndex MediaLibraries::Get().SDL_GetWindowDisplayIndex
#define SDL_GetWindowFlags MediaLibraries::Get().SDL_GetWindowFlags
#define SDL_GetWindowPosition MediaLibraries::Get().SDL_GetWindowPosition
#define SDL_GetWindowSize MediaLibraries::Get().SDL_GetWindowSize
// SDL.h does not bring in SDL_syswm.h. A source that needs the contents of SDL_SysWMinfo must
// include that header before this one, or the function's declaration there would be rewritten and
// fail to compile.
#define SDL_GetWindowWMInfo MediaLibraries::Get().SDL_GetWindowWMInfo
#define SDL_Init MediaLibraries::Get().SDL_Init
#define SDL_InitSubSystem MediaLibraries::Get().SDL_InitSubSystem
#define SDL_IntersectRect MediaLibraries::Get().SDL_IntersectRect
#define SDL_IsGameController MediaLibraries::Get().SDL_IsGameController
#define SDL_JoystickGetDeviceInstanceID MediaLibraries::Get().SDL_JoystickGetDeviceInstanceID
#define SDL_LockSurface MediaLibraries::Get().SDL_LockSurface
#define SDL_NumJoysticks MediaLibraries::Get().SDL_NumJoysticks
#define SDL_OpenAudioDevice MediaLibraries::Get().SDL_OpenAudioDevice
#define SDL_OpenURL MediaLibraries::Get().SDL_OpenURL
#define SDL_PauseAudioDevice MediaLibraries::Get().SDL_PauseAudioDevice
#define SDL_PollEvent MediaLibraries::Get().SDL_PollEvent
#define SDL_QueryTexture MediaLibraries::Get().SDL_QueryTexture
// Has no AreOpen test, so calling it in a run that never used the libraries would open them just
// to shut down. Asking SDL_WasInit first avoids that.
#define SDL_QuitSubSystem MediaLibraries::Get().SDL_QuitSubSystem
#define SDL_RenderClear MediaLibraries::Get().SDL_RenderClear
#define SDL_RenderGeometry MediaLibraries::Get().SDL_RenderGeometry
#define SDL_RenderPresent MediaLibraries::Get().SDL_RenderPresent
#define SDL_RenderReadPixels MediaLibraries::Get().SDL_RenderReadPixels
#define SDL_RenderSetClipRect MediaLibraries::Get().SDL_RenderSetClipRect
#define SDL_RenderSetViewport MediaLibraries::Get().SDL_RenderSetViewport
#define SDL_SetHint MediaLibraries::Get().SDL_SetHint
#define SDL_SetRenderDrawBlendMode MediaLibraries::Get().SDL_SetRenderDrawBlendMode
#define SDL_SetRenderDrawColor MediaLibraries::Get().SDL_SetRenderDrawColor
#define SDL_SetSurfaceAlphaMod MediaLibraries::Get().SDL_SetSurfaceAlphaMod
#define SDL_SetSurfaceBlendMode MediaLibraries::Get().SDL_SetSurfaceBlendMode
#define SDL_SetTextureBlendMode MediaLibraries::Get().SDL_SetTextureBlendMode
#define SDL_SetTextureScaleMode MediaLibraries::Get().SDL_SetTextureScaleMode
#define SDL_SetWindowFullscreen MediaLibraries::Get().SDL_SetWindowFullscreen
#define SDL_SetWindowIcon MediaLibraries::Get().SDL_SetWindowIcon
#define SDL_StartTextInput MediaLibraries::Get().SDL_StartTextInput
#define SDL_TLSCleanup MediaLibraries::Get().SDL_TLSCleanup
#define SDL_UnlockSurface MediaLibraries::Get().SDL_UnlockSurface
// SDL_BlitSurface is itself an SDL macro for this name, so blits written that way are routed here
// too.
#define SDL_UpperBlit MediaLibraries::Get().SDL_UpperBlit
#define SDL_getenv MediaLibraries::Get().SDL_getenv
// The libraries are opened before the variable is set, so a setting they read while being loaded
// cannot be made through this call.
#define SDL_setenv MediaLibraries::Get().SDL_setenv
#define IMG_Load MediaLibraries::Get().IMG_Load
#define IMG_SavePNG MediaLibraries::Get().IMG_SavePNG
#define TTF_CloseFont MediaLibraries::Get().TTF_CloseFont
#define TTF_FontAscent MediaLibraries::Get().TTF_FontAscent
#define TTF_GlyphIsProvided32 MediaLibraries::Get().TTF_GlyphIsProvided32
#define TTF_GlyphMetrics32 MediaLibraries::Get().TTF_GlyphMetrics32
#define TTF_Init MediaLibraries::Get().TTF_Init
#define TTF_OpenFont MediaLibraries::Get().TTF_OpenFont
// Opens the libraries when they are not open, like SDL_QuitSubSystem above; TTF_WasInit answers
// without doing so.
#define TTF_Quit MediaLibraries::Get().TTF_Quit
#define TTF_RenderUTF8_Blended_Wrapped MediaLibraries::Get().TTF_RenderUTF8_Blended_Wrapped
#define TTF_SetFontHinting MediaLibraries::Get().TTF_SetFontHinting
#define TTF_SetFontOutline MediaLibraries::Get().TTF_SetFontOutline
#define TTF_SetFontWrappedAlign MediaLibraries::Get().TTF_SetFontWrappedAlign
#define TTF_SizeUTF8 MediaLibraries::Get().TTF_SizeUTF8
// The sound-file calls share the same table, so reading a sound file first opens the window, image
// and font libraries along with libsndfile.
#define sf_close MediaLibraries::Get().sf_close
#define sf_command MediaLibraries::Get().sf_command
#define sf_open MediaLibraries::Get().sf_open
#define sf_readf_short MediaLibraries::Get().sf_readf_short
#define sf_seek MediaLibraries::Get().sf_seek
// A new function needs both a define here and an entry in FLIPWHEEL_MEDIA_FUNCTIONS. The define
// alone does not compile, because Functions has no such member; the entry alone leaves callers
// using the library's own symbol.
#define sf_strerror MediaLibraries::Get().sf_strerror
