#!/usr/bin/env bash
# Prints the resident memory of the smallest program on the game's drawing stack: an SDL2 window of
# 1280x720 with SDL_Renderer on OpenGL, drawing one texture for a second. Whatever this prints is
# the GL driver's share of every window the game opens, before any of the game's own memory.
# Usage: tools/gl-memory-floor.sh   (needs a display; under Xvfb: DISPLAY=:N)
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/floor.c" <<'C'
#include <SDL.h>
#include <stdio.h>
#include <string.h>

int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) { fprintf(stderr, "%s\n", SDL_GetError()); return 1; }
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 1280, 720, 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : NULL;
    if (!renderer) { fprintf(stderr, "%s\n", SDL_GetError()); return 1; }
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pixels);
    for (int frame = 0; frame < 60; ++frame) {
        SDL_RenderClear(renderer);
        SDL_Rect place = {10, 10, 200, 200};
        SDL_RenderCopy(renderer, texture, NULL, &place);
        SDL_RenderPresent(renderer);
        SDL_Delay(16);
    }
    FILE* status = fopen("/proc/self/status", "r");
    char line[256];
    while (status && fgets(line, sizeof line, status)) {
        if (strncmp(line, "VmRSS", 5) == 0) printf("SDL_Renderer on OpenGL, %s video driver: %s", SDL_GetCurrentVideoDriver(), line);
    }
    return 0;
}
C
gcc -O2 "$work/floor.c" -o "$work/floor" $(sdl2-config --cflags --libs)
"$work/floor"
