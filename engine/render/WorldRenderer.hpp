#pragma once

class Graphics;

// Draws what the world cameras see: each enabled camera in increasing depth clears its view (if
// it clears) and draws every renderer in sorting order, then depth.
class WorldRenderer {
public:
    static void DrawCameras(Graphics& graphics);
};
