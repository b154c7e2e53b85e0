/*
 * Builds the track by placing pooled pieces at a cursor and moving it right by what each piece
 * measures. SetUp comes first: it stores the piece set, lays the start area from one view's width
 * left of zero and preloads the pool. Afterwards the layout generator reads the cursor and calls
 * the Spawn methods. Pieces are recorded with the cursor's x after them, except the start tile,
 * which stands over the flats and does not move the cursor. The environment is told when the start
 * tile and the goal are placed.
 */
#include "track/TerrainCreater.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RandomStream.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ClipPlayer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/core/Wiring.hpp"
#include "base/SimplePool.hpp"
#include "race/Ramp.hpp"
#include "track/EnvironmentDecider.hpp"

namespace {

constexpr std::string_view OWNER = "TerrainCreater";

// A piece is measured by the picture on its own object, at its current scale.
float SpriteWidth(const GameObject& object) {
    // Extents are half sizes, hence the doubling. An object without a renderer measures 0, which
    // leaves the cursor where it is.
    const SpriteRenderer* renderer = object.GetComponent<SpriteRenderer>();
    return renderer ? renderer->Extents().x * 2 : 0;
}

}  // namespace

TerrainCreater::TerrainCreater() { trackPosDict.reserve(EXPECTED_PIECES); }

void TerrainCreater::Start() {
    if (isSetUp) return;
    EnvironmentDecider* decider = Wiring::Required(envDecider, OWNER, "envDecider");
    if (!decider) return;
    // The environment has to be chosen before this runs, as it is not asked for again later.
    if (!decider->GetCurrentEnvironment()) {
        Log::Error("TerrainCreater '{}' has no environment to take its pieces from; no track is laid.", Object().Name());
        return;
    }
    SetUp(decider->GetCurrentEnvironment()->data);
}

void TerrainCreater::SetUp(const EnvironmentData& pieceSet) {
    // Set before the check below, so a failed set-up is not followed by a second attempt from
    // Start.
    isSetUp = true;
    data = pieceSet;
    if (!data.HasPieces()) {
        Log::Error("Environment '{}' lacks track pieces; no track is laid.", data.name);
        return;
    }
    CreateStartTile();
    SpawnFlatTerrain(START_FLAT_TILES);
    for (const Prefab* ramp : data.rampTemplates) {
        SimplePool::Preload(*ramp, PRELOAD_RAMPS);
        SimplePool::Preload(*data.flatTerrainTemplate, PRELOAD_FLATS);
    }
    // One copy is enough, since the layout generator lays at most one reward box per set-up.
    SimplePool::Preload(*data.rewardBoxTemplate, 1);
}

void TerrainCreater::CreateStartTile() {
    GameObject& tile = SimplePool::Spawn(*data.startTemplate, {START_TILE_X, 0, 0});
    startTile = tile;
    // The gate stays shut until the countdown is over.
    if (auto* animator = tile.GetComponent<ClipPlayer>()) {
        animator->SetEnabled(false);
        animator->SetProgress(0);
    }
    NotifyStartTile();
    // Filed under the x where it stands, so it is trimmed once the last bike is far enough past
    // 270. The flats laid next that end left of it are sorted in ahead of it.
    Record(START_TILE_X, tile);
    const Camera* camera = Wiring::Required(cam, OWNER, "cam");
    const float viewWidth = camera ? 2 * camera->orthographicSize * camera->Aspect() : TILE_WIDTH;
    // Fills the view to the left of zero. With a view 1000 wide and tiles of 270 the cursor goes
    // from -1000 through -730, -460 and -190 to 80, so four tiles are laid and the first long flat
    // continues from 80.
    nextPosition.x = -viewWidth;
    while (nextPosition.x < 0) SpawnFlatTerrain(1);
}

void TerrainCreater::ListenToCountdown(Event<>& onCountdownOver) { onCountdownOver.Add(*this, &TerrainCreater::OpenStartGate); }

void TerrainCreater::OpenStartGate() {
    GameObject* tile = startTile.Get();
    ClipPlayer* animator = tile ? tile->GetComponent<ClipPlayer>() : nullptr;
    // The name has to match the clip's, which TrackPieces::Start takes from the same constant. A
    // start tile that is already gone leaves nothing to open.
    if (!animator || animator->clip.name != START_GATE_STATE) return;
    animator->SetEnabled(true);
    animator->Play();
}

void TerrainCreater::SpawnFlatTerrain(int length) {
    // A stretch of no tiles would not move the cursor and would shadow the previous piece's entry.
    if (length < 1 || !data.flatTerrainTemplate) {
        if (length < 1) Log::Error("A flat stretch of {} tiles was asked for; nothing laid.", length);
        return;
    }
    GameObject& tile = SimplePool::Spawn(*data.flatTerrainTemplate, nextPosition);
    // A pooled tile may still carry the stretch of its last use, so the scale is reset before
    // measuring; otherwise the old stretch would be counted into the width.
    tile.GetTransform().localScale = {1, 1, 1};
    const float width = SpriteWidth(tile);
    const float tiles = static_cast<float>(length);
    // The tile was spawned where the first unit's centre belongs, so the stretched one moves to
    // the middle of the run. For 12 tiles of 270 at cursor 0 the centre moves to 1485, the ground
    // spans -135 to 3105 and the cursor ends at 3240, half a tile beyond.
    tile.GetTransform().Translate({(tiles - 1) * 0.5f * width, 0, 0});
    tile.GetTransform().localScale = {tiles, 1, 1};
    nextPosition.x += width * tiles;
    Record(nextPosition.x, tile);
}

void TerrainCreater::SpawnRamp(int forceIndex, RandomStream& layoutDraws) {
    const int count = static_cast<int>(data.rampTemplates.size());
    // The draw is made whatever is forced, so forcing a ramp does not shift later draws.
    const int drawn = layoutDraws.Range(0, count);
    if (count == 0) return;
    int index = forceIndex == -1 ? drawn : forceIndex;
    // -1 has already become the drawn index, so other negatives and indices that are too large end
    // up here.
    if (index < 0 || index >= count) {
        Log::Error("Ramp {} was asked for; the environment has {}. Laying ramp {}.", forceIndex, count, drawn);
        index = drawn;
    }
    PlaceRamp(*data.rampTemplates[static_cast<size_t>(index)]);
}

void TerrainCreater::SpawnRewardBox() {
    if (data.rewardBoxTemplate) PlaceRamp(*data.rewardBoxTemplate);
}

void TerrainCreater::PlaceRamp(const Prefab& prefab) {
    GameObject& piece = SimplePool::Spawn(prefab, nextPosition);
    ::Ramp* ramp = piece.GetComponent<::Ramp>();
    GameObject* last = ramp ? ramp->lastTile.Get() : nullptr;
    if (!last) {
        Log::Error("Ramp piece '{}' has no last tile to measure; it is laid as one tile.", piece.Name());
        nextPosition.x += TILE_WIDTH;
        Record(nextPosition.x, piece);
        return;
    }
    // A pooled piece may have been ridden before, so pickups and coin lane are set at each
    // placement.
    ramp->RestorePickups();
    ramp->MoveCoinsToCorrectLane(playerLane);
    // The cursor is set from the last tile's world position, so the ramp's inner length need not
    // be known. A 400-wide last tile at x 1000 gives 400 + 1000 - 65 = 1335, which is its right
    // edge at 1200 plus 135.
    const float width = SpriteWidth(*last);
    const float lastX = last->GetTransform().Position().x;
    // Half a 270-wide tile beyond the last tile's right edge.
    nextPosition.x = width + lastX + (width - TILE_WIDTH) * -0.5f;
    Record(nextPosition.x, piece);
}

void TerrainCreater::SpawnGoal() {
    if (!data.goalTemplate) return;
    GameObject& goal = SimplePool::Spawn(*data.goalTemplate, nextPosition);
    goalObject = goal;
    nextPosition.x += SpriteWidth(goal);
    // Passes on where the goal itself stands; the cursor is already one goal width further.
    NotifyGoal(goal.GetTransform().Position());
    Record(nextPosition.x, goal);
}

// The generator looks at the front entry alone when trimming, so this order must hold. Pieces with
// equal ends keep the order they were laid in.
void TerrainCreater::Record(float endX, GameObject& piece) {
    // Kept ordered by end position; pieces are mostly laid in order, so this is an append.
    const auto at = std::upper_bound(trackPosDict.begin(), trackPosDict.end(), endX,
                                     [](float x, const PlacedTrackPiece& placed) { return x < placed.endX; });
    trackPosDict.insert(at, PlacedTrackPiece{endX, Ref<GameObject>(piece)});
}

// A builder given its pieces by SetUp has no decider, and its environment then has no layers to tell.
void TerrainCreater::NotifyStartTile() {
    if (EnvironmentDecider* decider = envDecider.Get(); decider && decider->GetCurrentEnvironment()) {
        decider->GetCurrentEnvironment()->OnStartTileSpawned();
    }
}

void TerrainCreater::NotifyGoal(const Vec3& goalPosition) {
    if (EnvironmentDecider* decider = envDecider.Get(); decider && decider->GetCurrentEnvironment()) {
        decider->GetCurrentEnvironment()->OnGoalTileSpawned(goalPosition);
    }
}
