#pragma once

#include "engine/core/Math.hpp"

#include <string>

enum class HorizontalAlign : uint8_t { Left, Center, Right };
enum class VerticalAlign : uint8_t { Top, Middle, Bottom };

// A named rendering style of text: an outline, a stacked "3D" edge below it, a drop shadow.
// Widths and offsets are fractions of the font size, so a style looks the same at any size.
struct TextMaterial {
    std::string name = "Plain";
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;
    // Copies of the outlined shape stacked downward, for a raised, three-dimensional edge.
    float depth = 0;
    Color depthColor{0, 0, 0, 1};
    // x right, y down.
    Vec2 shadowOffset{};
    Color shadowColor{0, 0, 0, 0.5f};
};

// Everything that decides how a string looks, in screen pixels.
struct TextStyle {
    // A font file in the fonts folder, without extension.
    std::string fontName = "Comfortaa-Bold";
    int pixelSize = 32;
    Color color = Color::White();
    TextMaterial material;
    // Lines break to fit this many pixels; 0 keeps one line per '\n'.
    int wrapWidth = 0;
    HorizontalAlign align = HorizontalAlign::Center;

    bool operator==(const TextStyle& other) const;
};
