/*
 * Checks where TerrainCreater puts its pieces and leaves its cursor, with tiles of known width so
 * that expected positions are plain arithmetic. Most tests call SetUpTerrain, lay one more piece
 * and compare NextPosition and the newest entry of GetTrackPosDict with the values from before.
 * The cursor marks the middle of the next unit tile, so laid ground ends 135 to its left. The last
 * test sets up its own pieces and steps frames around the countdown event.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/ClipPlayer.hpp"
#include "TrackFixture.hpp"

namespace {

TEST_F(TrackTest, StartAreaReachesOneViewLeftOfZeroAndTheStartTileIsKeyedWhereItStands) {
    SetUpTerrain();
    const auto& placed = terrain.GetTrackPosDict();
    // A 1280-wide view: five unit flats from -1280 reach 70, then the twelve-tile opening flat.
    ASSERT_EQ(placed.size(), 7u);
    const float viewWidth = 2 * camera.orthographicSize * camera.Aspect();
    // The first flat ends at -1280 + 270 = -1010, the fifth at -1280 + 1350 = 70.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(PrefabName(placed[i]), "FixtureFlat");
        EXPECT_FLOAT_EQ(placed[i].endX, -viewWidth + 270.f * static_cast<float>(i + 1));
    }
    EXPECT_EQ(PrefabName(placed[5]), "FixtureStart");
    EXPECT_FLOAT_EQ(placed[5].endX, TerrainCreater::START_TILE_X);
    EXPECT_FLOAT_EQ(terrain.StartTile()->GetTransform().Position().x, 270);
    EXPECT_FLOAT_EQ(placed[6].endX, 70 + 12 * 270.f);
    EXPECT_FLOAT_EQ(terrain.NextPosition().x, 70 + 12 * 270.f);
}

TEST_F(TrackTest, AViewNarrowerThanATileGetsASingleFlatLeftOfZero) {
    // Set before SetUpTerrain, which lays the flats by view width. 2 * 50 * 16 / 9 is about 178,
    // less than one tile, yet one flat is laid besides the start tile and the opening flat.
    camera.orthographicSize = 50;
    SetUpTerrain();
    const auto& placed = terrain.GetTrackPosDict();
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(PrefabName(placed[0]), "FixtureFlat");
    EXPECT_LT(placed[0].piece->GetTransform().Position().x, 0);
}

TEST_F(TrackTest, AFlatStretchIsOneStretchedTileAdvancingTheCursorByItsLength) {
    SetUpTerrain();
    // For 7 tiles the cursor moves 1890, while the tile's middle sits 6 * 135 = 810 beyond the old
    // cursor.
    for (const int length : {1, 2, 7}) {
        const float before = terrain.NextPosition().x;
        terrain.SpawnFlatTerrain(length);
        const PlacedTrackPiece& laid = terrain.GetTrackPosDict().back();
        const Transform& tile = laid.piece->GetTransform();
        EXPECT_FLOAT_EQ(terrain.NextPosition().x, before + 270.f * static_cast<float>(length)) << length;
        EXPECT_FLOAT_EQ(laid.endX, terrain.NextPosition().x) << length;
        EXPECT_FLOAT_EQ(tile.localScale.x, static_cast<float>(length)) << length;
        // Its left edge stays half a tile left of where the cursor was.
        EXPECT_FLOAT_EQ(tile.Position().x - 135.f * static_cast<float>(length), before - 135) << length;
    }
}

TEST_F(TrackTest, AFlatOfNoTilesLaysNothing) {
    SetUpTerrain();
    const size_t before = terrain.GetTrackPosDict().size();
    const float cursor = terrain.NextPosition().x;
    terrain.SpawnFlatTerrain(0);
    EXPECT_EQ(terrain.GetTrackPosDict().size(), before);
    EXPECT_FLOAT_EQ(terrain.NextPosition().x, cursor);
}

TEST_F(TrackTest, AfterARampTheCursorIsHalfAUnitTileBeyondItsLastTile) {
    SetUpTerrain();
    struct Case {
        int forceIndex;
        float lastTileX;
        float lastTileWidth;
    };
    RandomStream draws;
    // These measures must match the ramps in FixturePieces::Set, in the same order: 500 + 135 +
    // 135 = 770, then 1500 + 200 + 135 = 1835.
    for (const Case& c : {Case{0, 500, 270}, Case{1, 1500, 400}}) {
        const float start = terrain.NextPosition().x;
        terrain.SpawnRamp(c.forceIndex, draws);
        EXPECT_FLOAT_EQ(terrain.NextPosition().x, start + c.lastTileX + c.lastTileWidth * 0.5f + 135) << c.forceIndex;
        EXPECT_FLOAT_EQ(terrain.GetTrackPosDict().back().endX, terrain.NextPosition().x);
    }
}

TEST_F(TrackTest, AForcedRampStillConsumesOneDrawOfTheLayoutsStreamAndNoneShared) {
    SetUpTerrain();
    const Random::Words sharedBefore = Random::State();
    // Both streams start from seed 5, so equal states at the end mean that SpawnRamp drew exactly
    // once although its index was given.
    RandomStream forced(5);
    terrain.SpawnRamp(1, forced);
    RandomStream drawnOnce(5);
    (void)drawnOnce.Range(0, 2);
    EXPECT_EQ(forced.State(), drawnOnce.State());
    EXPECT_EQ(Random::State(), sharedBefore);
}

TEST_F(TrackTest, TheGoalIsTaggedAndMovesTheCursorByItsWidth) {
    SetUpTerrain();
    const float before = terrain.NextPosition().x;
    terrain.SpawnGoal();
    ASSERT_NE(terrain.GoalObject(), nullptr);
    EXPECT_TRUE(terrain.GoalObject()->CompareTag("Goal"));
    EXPECT_FLOAT_EQ(terrain.GoalObject()->GetTransform().Position().x, before);
    EXPECT_FLOAT_EQ(terrain.NextPosition().x, before + 270);
}

TEST_F(TrackTest, TheStartGateStaysShutUntilTheCountdownIsOver) {
    EnvironmentData pieces = FixturePieces::Set();
    // Static, since the pieces hold only a pointer to the prefab.
    static const Prefab gatedStart{"FixtureGatedStart", [](GameObject& root) {
        AnimationClip clip;
        clip.name = TerrainCreater::START_GATE_STATE;
        clip.durationSeconds = 0.5f;
        clip.apply = [](GameObject& object, float progress) { object.GetTransform().localRotationDegrees = progress; };
        root.AddComponent<ClipPlayer>(std::move(clip)).playsOnEnable = false;
    }};
    pieces.startTemplate = &gatedStart;
    terrain.cam = camera;
    terrain.SetUp(pieces);
    Event<> countdownOver;
    terrain.ListenToCountdown(countdownOver);
    auto* gate = terrain.StartTile()->GetComponent<ClipPlayer>();
    // Frames pass before the event to show that time alone leaves the gate shut; the 60 after it
    // are enough to finish the half-second clip.
    StepFrames(10);
    EXPECT_FALSE(gate->IsEnabled());
    EXPECT_FLOAT_EQ(gate->Progress(), 0);
    countdownOver();
    StepFrames(60);
    EXPECT_TRUE(gate->IsEnabled());
    EXPECT_FLOAT_EQ(gate->Progress(), 1);
}

}  // namespace
