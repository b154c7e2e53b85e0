#pragma once

class Graphics;

// Draws every enabled canvas over the world, in increasing sorting order, each in hierarchy order
// (later siblings over earlier ones), with canvas-group alpha and mask clipping.
class CanvasRenderer {
public:
    static void DrawAll(Graphics& graphics);
};
