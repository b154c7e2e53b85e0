/*
 * Checks how the generator lays a track: which sequence and length a track number draws, what each
 * frame adds, where the goal and reward boxes stand, and when old pieces go back. The fixture
 * wires one generator to a camera, a terrain and a bike. A typical test sets remote overrides,
 * starts a level and steps a counted number of frames. It then reads the terrain's list of placed
 * pieces, so most expectations rest on one sequence entry being handled per frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/RemoteConfig.hpp"
#include "career/LevelInfo.hpp"
#include "engine/core/Random.hpp"
#include "track/FlatTerrain.hpp"
#include "track/RandomLevelCreator.hpp"
#include "track/TerrainType.hpp"
#include "TrackFixture.hpp"

namespace {

// The generator over the fixture pieces, with one bike it can be told to move.
class LayoutTest : public TrackTest {
protected:
    RandomLevelCreator& creator = world->CreateObject("Creator").AddComponent<RandomLevelCreator>();
    GameObject& bike = world->CreateObject("Bike");

    void SetUp() override { RemoteConfig::ResetForTests(); }
    void TearDown() override { RemoteConfig::ResetForTests(); }

    static LevelInfo Level(int index, int minLength, int maxLength) {
        LevelInfo level;
        level.index = index;
        level.trackMinLength = minLength;
        level.trackMaxLength = maxLength;
        return level;
    }
    // The first track number whose draw picks `sequence`.
    int TrackWithSequence(int sequence, int minLength, int maxLength) {
        // Each probe sets up the shared creator again with zero upgrades, as Start does. Pass the
        // same length range here and to Start, so that the level started is the one probed.
        for (int index = 1; index < 200; ++index) {
            creator.SetUp(Level(index, minLength, maxLength), 0, 0);
            if (creator.CurrentSequence() == sequence) return index;
        }
        // An ASSERT can't be used in a function that returns a value, so the failure is recorded
        // and track 1 is returned to let the caller go on.
        ADD_FAILURE() << "no track number picks sequence " << sequence;
        return 1;
    }
    // Sees far enough ahead to lay a piece every frame.
    void Start(const LevelInfo& level, float orthographicSize = 40000) {
        // The bikes come last in this method because the generator lays nothing until it has them;
        // by then the camera, terrain and level are in place.
        camera.orthographicSize = orthographicSize;
        SetUpTerrain();
        creator.cam = camera;
        creator.terrainCreater = terrain;
        creator.SetUp(level, 0, 0);
        creator.SetBikes({Ref<GameObject>(bike)});
    }
    [[nodiscard]] std::vector<PlacedTrackPiece> LaidAfterStart() const {
        std::vector<PlacedTrackPiece> laid;
        for (const PlacedTrackPiece& placed : terrain.GetTrackPosDict()) {
            // A tile is 270 wide, so the limit is 70 + 3240 = 3310. Pieces ending there or earlier
            // belong to the start area and are left out, which lets tests index the generator's
            // own pieces from 0.
            if (placed.endX > 70 + 12 * 270.f) laid.push_back(placed);
        }
        return laid;
    }
    static int Tiles(const PlacedTrackPiece& placed) {
        // A flat is one piece stretched along x, so its scale is its tile count. Adding a half
        // before truncating keeps 6.9999 from reading as 6.
        return static_cast<int>(placed.piece->GetTransform().localScale.x + 0.5f);
    }
    // This also matches the reward ramp, whose name contains the same word.
    static bool IsRamp(const PlacedTrackPiece& placed) { return PrefabName(placed).find("Ramp") != std::string::npos; }
};

TEST(LevelSequencesTest, TheFourSequencesHoldTheAuthoredEntries) {
    // "F a b" is a flat of [a, b) tiles, "R" any ramp, "RAMP25" the entry that lays nothing.
    const std::vector<std::vector<std::string>> expected{
        {"F 4 10", "R"},
        {"F 2 4", "R", "F 2 4", "R", "F 10 14", "R", "F 10 14"},
        {"F 8 18", "R", "F 15 20", "R", "F 3 8", "R", "F 1 2", "RAMP25"},
        {"F 8 18", "R", "F 1 2", "R", "F 1 2", "R", "F 4 6", "R"},
    };
    const auto sequences = RandomLevelCreator::BuildLevelSequences();
    // Fatal on a mismatch, because the loop indexes `expected` by the same number.
    ASSERT_EQ(sequences.size(), expected.size());
    for (size_t s = 0; s < sequences.size(); ++s) {
        std::vector<std::string> written;
        for (const auto& entry : sequences[s]) {
            if (entry->GetTerrainType() == TerrainType::Flat) {
                // The cast is unchecked and holds only because the type was just found to be Flat.
                const auto& flat = static_cast<const FlatTerrain&>(*entry);
                written.push_back("F " + std::to_string(flat.minimum) + " " + std::to_string(flat.maximum));
            } else {
                written.emplace_back(entry->GetTerrainType() == TerrainType::AnyRamp ? "R" : entry->GetTerrainType());
            }
        }
        EXPECT_EQ(written, expected[s]) << "sequence " << s;
    }
}

TEST_F(LayoutTest, TheSameTrackNumberGivesTheSameLengthAndSequence) {
    creator.SetUp(Level(17, 40000, 52000), 0, 0);
    const int length = creator.TrackLength();
    const int sequence = creator.CurrentSequence();
    // Disturbs the shared random state between the two set-ups, so equal results must come from
    // the track number and not from the state left behind.
    Random::InitState(999);
    creator.SetUp(Level(17, 40000, 52000), 0, 0);
    EXPECT_EQ(creator.TrackLength(), length);
    EXPECT_EQ(creator.CurrentSequence(), sequence);
    EXPECT_GE(length, 40000);
    EXPECT_LT(length, 52000);
    // With equal bounds the half-open range is empty, and the minimum itself is expected.
    creator.SetUp(Level(4, 30000, 30000), 0, 0);
    EXPECT_EQ(creator.TrackLength(), 30000);
}

TEST_F(LayoutTest, FlatsGainTheFlooredEngineClassExtra) {
    struct Case {
        int upgradeLevel;
        float perLevel;
        int extra;
    };
    // The extra is the floored product: 5 x 0.25 = 1.25 gives 1. The cases share one creator, so
    // they also show that extras don't pile up from one set-up to the next.
    for (const Case& c : {Case{0, 0.5f, 0}, Case{1, 0.5f, 0}, Case{2, 0.5f, 1}, Case{5, 0.25f, 1}, Case{8, 0.25f, 2}}) {
        creator.SetUp(Level(1, 1000, 2000), c.upgradeLevel, c.perLevel);
        const auto& first = static_cast<const FlatTerrain&>(*creator.LevelSequences()[0][0]);
        EXPECT_EQ(first.minimum, 4 + c.extra) << c.upgradeLevel << " x " << c.perLevel;
        EXPECT_EQ(first.maximum, 10 + c.extra) << c.upgradeLevel << " x " << c.perLevel;
    }
}

TEST_F(LayoutTest, NothingIsLaidBeforeTheBikesAreSet) {
    camera.orthographicSize = 40000;
    SetUpTerrain();
    creator.cam = camera;
    creator.terrainCreater = terrain;
    creator.SetUp(Level(1, 100000, 100001), 0, 0);
    // Counted after set-up, so only pieces added by the frames themselves could change the number.
    const size_t before = terrain.GetTrackPosDict().size();
    StepFrames(5);
    EXPECT_EQ(terrain.GetTrackPosDict().size(), before);
}

TEST_F(LayoutTest, TheRamp25EntryLaysNothingSoItsFlatRunsIntoTheNextPass) {
    RemoteConfig::Instance().SetOverride("ShowRewardBoxRates=-1");
    // The length is far beyond what nine frames can lay, so the goal can't cut into the sequence.
    const int track = TrackWithSequence(2, 900000, 900001);
    Start(Level(track, 900000, 900001));
    // One frame for each of the eight entries; the last is RAMP25, whose frame passes without a
    // piece.
    StepFrames(8);
    const auto laid = LaidAfterStart();
    // Eight entries, one of which laid nothing.
    ASSERT_EQ(laid.size(), 7u);
    const std::vector<bool> isRamp{false, true, false, true, false, true, false};
    for (size_t i = 0; i < laid.size(); ++i) EXPECT_EQ(IsRamp(laid[i]), isRamp[i]) << i;
    EXPECT_EQ(Tiles(laid[6]), 1);
    // The ninth frame wraps round to the first entry, a flat of 8 to 17 tiles, which follows the
    // one-tile flat directly.
    StepFrames(1);
    const auto next = LaidAfterStart();
    ASSERT_EQ(next.size(), 8u);
    EXPECT_FALSE(IsRamp(next[7]));
    EXPECT_GE(Tiles(next[7]), 8);
    EXPECT_LT(Tiles(next[7]), 18);
}

TEST_F(LayoutTest, SequenceOneJoinsItsClosingAndOpeningFlats) {
    RemoteConfig::Instance().SetOverride("ShowRewardBoxRates=-1");
    const int track = TrackWithSequence(1, 900000, 900001);
    Start(Level(track, 900000, 900001));
    // Sequence 1 has seven entries, so the eighth frame already lays the first entry of the next
    // pass.
    StepFrames(8);
    const auto laid = LaidAfterStart();
    ASSERT_EQ(laid.size(), 8u);
    ASSERT_FALSE(IsRamp(laid[6]));
    ASSERT_FALSE(IsRamp(laid[7]));
    EXPECT_GE(Tiles(laid[6]), 10);
    EXPECT_GE(Tiles(laid[7]), 2);
    EXPECT_LT(Tiles(laid[7]), 4);
    // Seamless: the second stretch begins where the first ends.
    const Transform& first = laid[6].piece->GetTransform();
    const Transform& second = laid[7].piece->GetTransform();
    // Positions are piece centres and 135 is half a tile: a ten-tile flat reaches 1350 to either
    // side.
    EXPECT_FLOAT_EQ(first.Position().x + 135 * first.localScale.x, second.Position().x - 135 * second.localScale.x);
}

TEST_F(LayoutTest, AtMostOneRewardBoxAndNeverInTheFirstFifthOfTheTrack) {
    RemoteConfig::Instance().SetOverride("ShowRewardBoxRates=100");
    constexpr int LENGTH = 60000;
    int racesWithABox = 0;
    // A fresh world per track below; only one world may run at a time.
    world.reset();
    for (int track = 1; track <= 25; ++track) {
        World race;
        auto& view = race.CreateObject("Camera").AddComponent<Camera>();
        view.orthographicSize = 40000;
        view.aspectOverride = 16.f / 9.f;
        auto& builder = race.CreateObject("Terrain").AddComponent<TerrainCreater>();
        auto& generator = race.CreateObject("Creator").AddComponent<RandomLevelCreator>();
        GameObject& rider = race.CreateObject("Bike");
        builder.cam = view;
        builder.SetUp(FixturePieces::Set());
        generator.cam = view;
        generator.terrainCreater = builder;
        generator.SetUp(Level(track, LENGTH, LENGTH + 1), 0, 0);
        generator.SetBikes({Ref<GameObject>(rider)});
        for (int frame = 0; frame < 200; ++frame) race.Step(FRAME);
        ASSERT_TRUE(generator.IsGoalSpawned()) << track;
        int boxes = 0;
        for (const PlacedTrackPiece& placed : builder.GetTrackPosDict()) {
            if (PrefabName(placed) != "FixtureRewardRamp") continue;
            ++boxes;
            // A fifth of 60000 is 12000, and a box must stand beyond that.
            EXPECT_GT(placed.piece->GetTransform().Position().x, 0.2f * LENGTH) << track;
        }
        EXPECT_LE(boxes, 1) << track;
        racesWithABox += boxes;
    }
    // Without this the test would pass even if no box were ever laid, since the checks in the loop
    // would have nothing to examine.
    EXPECT_GT(racesWithABox, 0);
}

// The goal comes straight after the track's length is reached, never after a run-out that depends
// on where the leader was in that frame, so it stands at the same place at any frame rate.
TEST_F(LayoutTest, ATrackEndingInsideTheStartAreaGetsTheGoalThenTheRunOut) {
    // A length of 100 is already passed by the start area, so no sequence entry is laid and the
    // first frame places run-up, goal and run-out together.
    Start(Level(1, 100, 101));
    StepFrames(1);
    auto laid = LaidAfterStart();
    ASSERT_EQ(laid.size(), 3u);
    EXPECT_EQ(Tiles(laid[0]), RandomLevelCreator::GOAL_RUN_UP_TILES);
    EXPECT_EQ(PrefabName(laid[1]), "FixtureGoal");
    EXPECT_EQ(Tiles(laid[2]), RandomLevelCreator::RUN_OUT_TILES);
    EXPECT_TRUE(creator.IsGoalSpawned());
    // Beyond the goal the track only ever gets run-out flats, one a frame, while it is in sight.
    StepFrames(3);
    laid = LaidAfterStart();
    ASSERT_EQ(laid.size(), 6u);
    for (size_t i = 3; i < laid.size(); ++i) EXPECT_EQ(Tiles(laid[i]), RandomLevelCreator::RUN_OUT_TILES);
}

TEST_F(LayoutTest, TheGoalComesOnceTheSequenceReachesTheTrackLength) {
    RemoteConfig::Instance().SetOverride("ShowRewardBoxRates=-1");
    constexpr int LENGTH = 30000;
    Start(Level(3, LENGTH, LENGTH + 1));
    StepFrames(100);
    ASSERT_TRUE(creator.IsGoalSpawned());
    const GameObject* goal = terrain.GoalObject();
    int goals = 0;
    float lastSequenceEnd = 0;
    for (const PlacedTrackPiece& placed : terrain.GetTrackPosDict()) {
        if (PrefabName(placed) == "FixtureGoal") ++goals;
        // Separates sequence pieces from the run-up: the middle of a fifteen-tile run-up lies only
        // 2025 before its end, inside the 4050 cut-off.
        if (placed.piece->GetTransform().Position().x < goal->GetTransform().Position().x - 15 * 270.f) {
            lastSequenceEnd = std::max(lastSequenceEnd, placed.endX);
        }
    }
    EXPECT_EQ(goals, 1);
    // The goal stands beyond the track length, after the fifteen-tile run-up.
    EXPECT_GE(goal->GetTransform().Position().x, LENGTH + 15 * 270.f);
    EXPECT_GE(lastSequenceEnd, LENGTH);
}

TEST_F(LayoutTest, OnePieceFarBehindTheLastBikeIsHandedBackPerFrame) {
    Start(Level(2, 20000, 20001));
    StepFrames(40);
    ASSERT_TRUE(creator.IsGoalSpawned());
    // The wide view was needed to lay the whole track quickly; now it is narrowed and the bike
    // moved far ahead, so the old pieces count as left behind.
    camera.orthographicSize = 360;
    bike.GetTransform().SetPosition({1000000, 0, 0});
    // Pieces laid from here on lie beyond the track length; those before it are all far behind.
    auto behind = [&] {
        return std::count_if(terrain.GetTrackPosDict().begin(), terrain.GetTrackPosDict().end(),
                             [](const PlacedTrackPiece& placed) { return placed.endX < 20000; });
    };
    const float firstEnd = terrain.GetTrackPosDict().front().endX;
    // Held separately because the piece leaves the terrain's list in the next frame, while its
    // active state is still checked afterwards.
    Ref<GameObject> first = terrain.GetTrackPosDict().front().piece;
    const auto before = behind();
    // Four pieces are handed back below, one in the first frame and three in the next, so enough
    // must be there to start with.
    ASSERT_GE(before, 6);
    StepFrames(1);
    EXPECT_EQ(behind(), before - 1);
    // The one handed back is the one furthest behind, parked in the pool.
    EXPECT_GT(terrain.GetTrackPosDict().front().endX, firstEnd);
    EXPECT_FALSE(first->ActiveSelf());
    StepFrames(3);
    EXPECT_EQ(behind(), before - 4);
}

}  // namespace
