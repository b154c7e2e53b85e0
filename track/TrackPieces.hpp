#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

class GameObject;
struct Prefab;

// The shape of one ramp piece: a kicker rising to its lip, then flat landing tiles, the last of
// which the terrain builder measures to place the next piece.
struct RampLook {
    std::string art;
    float lipDegrees = 25;
    float height = 150;
    int landingTiles = 3;
    int coins = 5;
};

// The art of an environment's pieces, by art name.
struct PieceArt {
    std::string flat;
    std::string goal;
    std::string gate;
    std::string startArch;
    std::string goalArch;
};

// Builds the prefabs of the track pieces. Every piece's pivot is at the centre of its first unit
// tile; lane 1's ground is at y 0 and each further lane lies LANE_SPACING higher and deeper.
class TrackPieces {
public:
    static constexpr float TILE_WIDTH = 270;
    static constexpr int LANES = 5;
    static constexpr Vec3 LANE_SPACING{0, 192, 1};
    // Ground art: 270 wide, its ground line this far above the picture's bottom.
    static constexpr float GROUND_ART_BELOW = 500;
    static constexpr float GROUND_ART_HEIGHT = 1300;
    // The ramp's surface reaches from lane 1's edge to beyond lane 5's.
    static constexpr float KICKER_ART_BELOW = 40;
    static constexpr float KICKER_ART_DEPTH = 800;
    // A climbing bike ignores ground flatter than 0.1 rad, so the first step must be steeper.
    static constexpr float FIRST_STEP_DEGREES = 6;
    static constexpr float STEP_DEGREES = 4;
    // The ride speed the coin arcs are laid for, and the bikes' fall.
    static constexpr float COIN_ARC_SPEED = 1150;
    static constexpr float COIN_ARC_GRAVITY = 900;

    static constexpr int GROUND_SORTING_ORDER = -20;
    static constexpr int DECOR_SORTING_ORDER = -18;
    static constexpr int PICKUP_SORTING_ORDER = 5;

    // The kicker's ground line from its foot (0, 0) to its lip.
    [[nodiscard]] static std::vector<Vec2> KickerPoints(float lipDegrees, float height);
    // Coin centres along the flight of a bike leaving the lip, relative to the lip.
    [[nodiscard]] static std::vector<Vec2> CoinArc(float lipDegrees, int coins);

    static const Prefab& Flat(const std::string& prefabName, const std::string& art);
    static const Prefab& Ramp(const std::string& prefabName, const RampLook& look, const std::string& flatArt,
                              bool carriesRewardBox);
    static const Prefab& Start(const std::string& prefabName, const PieceArt& art);
    static const Prefab& Goal(const std::string& prefabName, const PieceArt& art);
    // The pictures of the goal piece, which is laid only near the end of a race.
    [[nodiscard]] static std::vector<std::string> GoalArt(const PieceArt& art);

    // One edge per lane along a tile, for flat ground.
    static void AddLaneEdges(GameObject& tile);
    // The picture of a unit ground tile, centred on its object.
    static void AddGroundSprite(GameObject& tile, const std::string& art);
};
