#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/CircleCollider.hpp"
#include "engine/physics/EdgeCollider.hpp"
#include "race/BikePhysics.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "race/Coin.hpp"
#include "base/SimplePool.hpp"
#include "race/Ramp.hpp"

// A kicker: ground that bends up in steps of a few degrees to its lip, then ends; the track goes on
// at base height beyond it. Its first step is steeper than the 0.1 rad below which a climbing bike
// ignores the ground it sees.
struct RampShape {
    const char* name;
    float lipDegrees;
    float height;
};

inline constexpr RampShape SMALL_RAMP{"small", 25, 150};
inline constexpr RampShape MEDIUM_RAMP{"medium", 35, 220};
inline constexpr RampShape BIG_RAMP{"big", 45, 320};

// Lays track the way the real pieces do, left to right from a cursor: flat tiles 270 wide stretched
// to their length with one edge per lane, and ramp pieces whose Ramp component copies the first
// lane's edge into the other lanes (192 up and one deeper each). Lane 1's ground is at y 0.
// A pooled track takes its pieces from the object pool and can hand back those left behind.
class TestTrack {
public:
    static constexpr float TILE_WIDTH = 270;
    static constexpr int LANES = 5;
    static constexpr Vec3 LANE_SPACING{0, 192, 1};
    static constexpr float RIDE_HEIGHT = BikePhysics::RIDE_HEIGHT;

    explicit TestTrack(World& ownerWorld, float startX = -2 * TILE_WIDTH, bool isPooledTrack = false)
        : world(ownerWorld), cursorX(startX), isPooled(isPooledTrack) {}

    // Where a bike of lane 1..5 rides at x.
    [[nodiscard]] static Vec3 LanePosition(int lane, float x) {
        return Vec3{x, RIDE_HEIGHT, 0} + LANE_SPACING * static_cast<float>(lane - 1);
    }

    GameObject& Flat(int tiles) {
        GameObject& piece = Place(FlatPrefab(), {cursorX + TILE_WIDTH * 0.5f * static_cast<float>(tiles), 0, 0});
        piece.GetTransform().localScale = {static_cast<float>(tiles), 1, 1};
        cursorX += TILE_WIDTH * static_cast<float>(tiles);
        pieces.push_back({cursorX, piece});
        return piece;
    }

    // A ramp piece instantiated from its prefab, as the terrain builder does; `coins` lie along the
    // jump in the container, which the ramp moves into `coinLane` (0 for lane 1).
    GameObject& Ramp(RampShape shape, int coins = 0, int coinLane = 0) {
        GameObject& piece = Place(RampPrefab(shape, coins), {cursorX, 0, 0});
        piece.GetComponent<::Ramp>()->MoveCoinsToCorrectLane(coinLane);
        cursorX += RampLength(shape);
        pieces.push_back({cursorX, piece});
        return piece;
    }

    // Hands the pieces that end before x back to the pool (or destroys them on a track that is not pooled).
    void TrimBehind(float x) {
        std::erase_if(pieces, [&](const PlacedPiece& placed) {
            if (placed.endX >= x) return false;
            if (GameObject* piece = placed.piece.Get()) {
                if (isPooled) {
                    SimplePool::Despawn(*piece);
                } else {
                    world.Destroy(*piece);
                }
            }
            return true;
        });
    }
    [[nodiscard]] size_t PieceCount() const { return pieces.size(); }

    // A stretch with no ground at all.
    void Gap(float length) { cursorX += length; }

    [[nodiscard]] float CursorX() const { return cursorX; }

    // The ramp's ground line from its left end, steps from 6 degrees to the lip.
    [[nodiscard]] static std::vector<Vec2> RampPoints(RampShape shape) {
        constexpr float FIRST_DEGREES = 6;
        constexpr float STEP_DEGREES = 4;
        const int steps = 1 + static_cast<int>(std::ceil((shape.lipDegrees - FIRST_DEGREES) / STEP_DEGREES));
        std::vector<float> angles;
        float rise = 0;
        for (int i = 0; i < steps; ++i) {
            const float degrees = steps == 1 ? shape.lipDegrees
                                             : FIRST_DEGREES + (shape.lipDegrees - FIRST_DEGREES) * static_cast<float>(i) /
                                                                   static_cast<float>(steps - 1);
            angles.push_back(degrees * Math::DEG_TO_RAD);
            rise += std::sin(angles.back());
        }
        const float segment = shape.height / rise;
        std::vector<Vec2> points{{0, 0}};
        for (float angle : angles) points.push_back(points.back() + Vec2{std::cos(angle), std::sin(angle)} * segment);
        return points;
    }
    [[nodiscard]] static float RampLength(RampShape shape) { return RampPoints(shape).back().x; }

    // One flat tile with its edge in every lane.
    static const Prefab& FlatPrefab() {
        static const Prefab prefab{"TestFlat", [](GameObject& root) {
            for (int lane = 0; lane < LANES; ++lane) {
                GameObject& edge = root.CreateChild("Lane" + std::to_string(lane));
                edge.SetLayer(PhysicsLayers::NameToLayer("Lane" + std::to_string(lane)));
                edge.GetTransform().localPosition = LANE_SPACING * static_cast<float>(lane);
                edge.AddComponent<EdgeCollider>(std::vector<Vec2>{{-TILE_WIDTH * 0.5f, 0}, {TILE_WIDTH * 0.5f, 0}});
            }
        }};
        return prefab;
    }

    // One prefab per shape and coin count, kept for the run as the pool keys pools by prefab.
    static const Prefab& RampPrefab(RampShape shape, int coins) {
        static std::vector<std::unique_ptr<Prefab>> prefabs;
        const std::string name = std::string("TestRamp-") + shape.name + "-" + std::to_string(coins);
        for (const auto& prefab : prefabs) {
            if (prefab->name == name) return *prefab;
        }
        prefabs.push_back(std::make_unique<Prefab>(Prefab{name, [shape, coins](GameObject& root) {
            auto& ramp = root.AddComponent<::Ramp>();
            GameObject& ground = root.CreateChild("Ground");
            ground.SetLayer(PhysicsLayers::NameToLayer("Lane0"));
            ramp.mainCollider = ground.AddComponent<EdgeCollider>(RampPoints(shape));
            const Vec2 lip = RampPoints(shape).back();
            ramp.lastTile = ground;
            if (coins > 0) {
                GameObject& container = root.CreateChild("Coins");
                container.GetTransform().localPosition = {lip.x, lip.y + 150, 0};
                for (int i = 0; i < coins; ++i) {
                    GameObject& coin = container.CreateChild("Coin");
                    coin.SetTag("Coin");
                    coin.GetTransform().localPosition = {120.f * static_cast<float>(i), 0, 0};
                    coin.AddComponent<CircleCollider>(30.f);
                    coin.AddComponent<Coin>();
                }
                ramp.coinContainer = container;
            }
        }}));
        return *prefabs.back();
    }

private:
    struct PlacedPiece {
        float endX;
        Ref<GameObject> piece;
    };

    GameObject& Place(const Prefab& prefab, Vec3 position) {
        return isPooled ? SimplePool::Spawn(prefab, position) : world.Instantiate(prefab, position);
    }

    World& world;
    float cursorX;
    bool isPooled;
    std::vector<PlacedPiece> pieces;
};
