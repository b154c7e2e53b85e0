#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "track/EnvironmentData.hpp"

class Camera;
class EnvironmentDecider;
class GameObject;
class RandomStream;

// A laid piece and the x where it ends (the start tile: where it stands).
struct PlacedTrackPiece {
    float endX = 0;
    Ref<GameObject> piece;
};

// Lays the track's pieces end to end from the pool, left to right from a cursor, and keeps every
// laid piece in a list ordered by end position for the layout generator to trim. The cursor is
// where the centre of the next unit tile would go: half a tile right of the track's end.
class TerrainCreater : public Component {
public:
    static constexpr float TILE_WIDTH = 270;
    static constexpr float START_TILE_X = 270;
    static constexpr int START_FLAT_TILES = 12;
    static constexpr int PRELOAD_RAMPS = 10;
    static constexpr int PRELOAD_FLATS = 20;
    static constexpr const char* START_GATE_STATE = "StartGate";
    // Enough for every piece of a long race in view at once; the list never allocates after start.
    static constexpr size_t EXPECTED_PIECES = 256;

    Ref<Camera> cam;
    Ref<EnvironmentDecider> envDecider;
    // The player's lane (lane 1), whose coins the ramps show.
    const int playerLane = 0;

    TerrainCreater();

    // Reads the piece set of the decider's environment and lays the start area, unless SetUp ran.
    void Start() override;
    // Lays the start area and the first flat from this piece set, and warms the pool.
    void SetUp(const EnvironmentData& pieceSet);

    // The race HUD's countdown opens the start gate; the race scene connects it here.
    void ListenToCountdown(Event<>& onCountdownOver);
    void OpenStartGate();

    [[nodiscard]] Vec3 NextPosition() const { return nextPosition; }
    void SpawnFlatTerrain(int length);
    // -1: a random ramp of the environment, drawn from the layout's stream; the draw is made
    // either way.
    void SpawnRamp(int forceIndex, RandomStream& layoutDraws);
    void SpawnRewardBox();
    void SpawnGoal();
    [[nodiscard]] std::vector<PlacedTrackPiece>& GetTrackPosDict() { return trackPosDict; }
    [[nodiscard]] GameObject* GoalObject() const { return goalObject.Get(); }
    [[nodiscard]] GameObject* StartTile() const { return startTile.Get(); }
    [[nodiscard]] const EnvironmentData& Data() const { return data; }

private:
    void CreateStartTile();
    void PlaceRamp(const Prefab& prefab);
    void Record(float endX, GameObject& piece);
    void NotifyStartTile();
    void NotifyGoal(const Vec3& goalPosition);

    Vec3 nextPosition{};
    EnvironmentData data;
    bool isSetUp = false;
    Ref<GameObject> goalObject;
    Ref<GameObject> startTile;
    std::vector<PlacedTrackPiece> trackPosDict;
};
