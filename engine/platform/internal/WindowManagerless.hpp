#pragma once

#include <SDL_rect.h>

struct SDL_Window;

// Full screen on X11 is a request to the window manager. With none running nothing moves the
// window: it keeps its windowed place while its drawable takes the display's size, and the
// display shows only part of the picture. There the window is placed over the display itself in
// full screen, and back at `windowed` out of it; anywhere else this does nothing.
void PlaceWithoutWindowManager(SDL_Window* window, bool isFullscreen, const SDL_Rect& windowed);
