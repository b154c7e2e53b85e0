/*
 * Gives track tests a world whose pieces have known sizes. FixturePieces builds each prefab once
 * as a static, and Set gathers pointers to them, which therefore stay valid from test to test.
 * TrackTest creates the camera and the terrain builder, but leaves the laying to SetUpTerrain so
 * that a test can change the view first.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/physics/EdgeCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "race/Ramp.hpp"
#include "support/WorldFixture.hpp"
#include "track/EnvironmentData.hpp"
#include "track/TerrainCreater.hpp"

// A plain picture of a given size in world units, so pieces measure without any art on disk.
inline Sprite BlankSprite(int width, int height = 4) {
    // Four bytes a pixel, so 270 by 4 takes 4320. The name holds the width alone.
    return Sprite{Texture::FromPixels("blank" + std::to_string(width), width, height,
                                      std::vector<uint8_t>(static_cast<size_t>(width * height * 4), 255))};
}

// Small stand-ins for an environment's pieces: a 270-wide flat, ramps whose last tile is
// `lastTileWidth` wide at `lastTileX`, a reward ramp, a start tile and a unit-wide goal.
struct FixturePieces {
    static const Prefab& Flat() {
        static const Prefab prefab{"FixtureFlat", [](GameObject& root) { root.AddComponent<SpriteRenderer>(BlankSprite(270)); }};
        return prefab;
    }
    // Prefabs are kept by name: a second call with the same name returns the first one, whatever
    // measures it passes.
    static const Prefab& RampPiece(const std::string& name, float lastTileX, int lastTileWidth) {
        // Held by pointer so that growing the vector does not move a prefab that was already
        // handed out.
        static std::vector<std::unique_ptr<Prefab>> made;
        for (const auto& prefab : made) {
            if (prefab->name == name) return *prefab;
        }
        made.push_back(std::make_unique<Prefab>(Prefab{name, [lastTileX, lastTileWidth](GameObject& root) {
            auto& ramp = root.AddComponent<Ramp>();
            GameObject& ground = root.CreateChild("Lane0");
            // The ground starts half a unit tile left of the root, as a flat does, and ends at the
            // middle of the last tile.
            ramp.mainCollider = ground.AddComponent<EdgeCollider>(std::vector<Vec2>{{-135, 0}, {lastTileX, 0}});
            GameObject& last = root.CreateChild("LastTile");
            last.GetTransform().localPosition = {lastTileX, 0, 0};
            last.AddComponent<SpriteRenderer>(BlankSprite(lastTileWidth));
            ramp.lastTile = last;
        }}));
        return *made.back();
    }
    static const Prefab& Start() {
        // Has no sprite to measure; the tests expect its end at TerrainCreater::START_TILE_X.
        static const Prefab prefab{"FixtureStart", [](GameObject&) {}};
        return prefab;
    }
    static const Prefab& Goal() {
        static const Prefab prefab{"FixtureGoal", [](GameObject& root) {
            root.SetTag("Goal");
            root.AddComponent<SpriteRenderer>(BlankSprite(270));
        }};
        return prefab;
    }

    static EnvironmentData Set() {
        EnvironmentData data;
        data.name = "Fixture";
        data.flatTerrainTemplate = &Flat();
        // The order matters, as tests force a ramp by its index here.
        data.rampTemplates = {&RampPiece("FixtureRampShort", 500, 270), &RampPiece("FixtureRampLong", 1500, 400)};
        data.rewardBoxTemplate = &RampPiece("FixtureRewardRamp", 800, 270);
        data.startTemplate = &Start();
        data.goalTemplate = &Goal();
        return data;
    }
};

// A world with a camera and a terrain builder on the fixture pieces.
class TrackTest : public WorldTest {
protected:
    // These initialisers run before SetUp, so the world must exist once WorldTest is constructed.
    // A size of 360 gives a view of 720 by 1280.
    Camera& camera = MakeCamera(360);
    TerrainCreater& terrain = world->CreateObject("Terrain").AddComponent<TerrainCreater>();

    Camera& MakeCamera(float orthographicSize) {
        auto& made = world->CreateObject("Camera").AddComponent<Camera>();
        made.orthographicSize = orthographicSize;
        made.aspectOverride = 16.f / 9.f;
        return made;
    }
    void SetUpTerrain() {
        terrain.cam = camera;
        terrain.SetUp(FixturePieces::Set());
    }
    // A missing piece or prefab gives "(gone)", so a comparison fails with a readable name instead
    // of dereferencing null.
    [[nodiscard]] static std::string PrefabName(const PlacedTrackPiece& placed) {
        const GameObject* piece = placed.piece.Get();
        return piece && piece->GetPrefab() ? piece->GetPrefab()->name : std::string("(gone)");
    }
};
