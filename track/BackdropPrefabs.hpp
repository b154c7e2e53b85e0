#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "track/Deadzone.hpp"

struct Prefab;

// One backdrop layer as authored: its pictures and how it moves.
struct LayerLook {
    std::string name;
    std::vector<std::string> sprites;
    Vec2 parallaxFactor{1, 1};
    int horizontalDistance = 0;
    Vec2 positionRandomness{};
    // Local to the layers object; z orders the layers far to near.
    Vec3 position{};
    float scale = 1;
    int sortingOrder = -60;
    float opacity = 1;
    bool isClearAtStart = false;
    bool isClearAtGoal = false;
};

// The backdrop of an environment as authored: sky colours, layers, dead zones and the sun flare.
struct BackdropLook {
    std::string name;
    Color skyBottom;
    Color skyTop;
    std::vector<LayerLook> layers;
    Deadzone startDeadzone;
    Deadzone goalDeadzone;
    std::string flare;
};

// Builds the sky and layer prefabs of an environment's backdrop.
class BackdropPrefabs {
public:
    static constexpr int SKY_SORTING_ORDER = -100;
    static constexpr float SKY_BOTTOM_Y = -600;
    static constexpr float SKY_TOP_Y = 2600;

    static const Prefab& Sky(const std::string& prefabName, Color bottom, Color top);
    static const Prefab& Layers(const std::string& prefabName, const BackdropLook& look);
};
