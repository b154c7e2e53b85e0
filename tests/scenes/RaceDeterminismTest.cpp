#include <bit>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Prefab.hpp"
#include "career/BikeInfo.hpp"
#include "race/BikePhysics.hpp"
#include "scenes/HeadlessRace.hpp"
#include "support/GameScenesFixture.hpp"
#include "track/TerrainCreater.hpp"

namespace {

// One piece as the race laid it: which piece, where it stands and where the track then ended.
struct LaidPiece {
    std::string kind;
    float x = 0;
    float endX = 0;
    bool operator==(const LaidPiece&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LaidPiece& piece) {
    return out << piece.kind << " at " << piece.x << " to " << piece.endX;
}

// What a whole race came to: every finisher in order, and every bike's state after each step.
struct WholeRace {
    std::vector<std::string> names;
    std::vector<double> times;
    std::vector<int> places;
    std::vector<uint64_t> stepHashes;
};

// FNV-1a over the bits of what moves a bike, so the least difference shows.
void Mix(uint64_t& hash, uint32_t bits) {
    for (int shift = 0; shift < 32; shift += 8) {
        hash ^= (bits >> shift) & 0xffu;
        hash *= 1099511628211ull;
    }
}
void Mix(uint64_t& hash, float value) { Mix(hash, std::bit_cast<uint32_t>(value)); }

uint64_t HashBikes(const GameController& race) {
    uint64_t hash = 14695981039346656037ull;
    for (const Ref<GameObject>& bike : race.Bikes()) {
        const GameObject* object = bike.Get();
        const auto* physics = object ? object->GetComponent<BikePhysics>() : nullptr;
        if (!physics) continue;
        const Vec3 at = object->GetTransform().Position();
        for (const float value : {at.x, at.y, at.z, physics->GetAngle(), physics->GetAngularVelocity(),
                                  physics->GetMoveSpeed(), physics->GetGravity()}) {
            Mix(hash, value);
        }
        Mix(hash, static_cast<uint32_t>(physics->IsGrounded()) | (static_cast<uint32_t>(physics->IsCrashed()) << 1));
    }
    return hash;
}

class RaceDeterminismTest : public GameScenesTest {
protected:
    // Enough pieces to reach well past the ramps and flats where frame-rate faults showed.
    static constexpr size_t PIECES = 40;
    static constexpr float MAX_RACE_SECONDS = 120;

    // A new run from the state every test starts in: world, save file, settings, shared generator.
    void Restart() {
        TearDown();
        std::filesystem::remove_all(temp / "data");
        SetUp();
    }

    // Runs the race the bot driver rides at `frameSeconds` a frame and notes the first `PIECES`
    // pieces in the order they were laid, read every frame so that none is trimmed unseen. Through
    // the menus, as a window run starts, the splash and the map draw and play their sounds first.
    std::vector<LaidPiece> LaidPieces(float frameSeconds, bool isThroughTheMenus) {
        GameScene::SetAutoplay(true);
        if (isThroughTheMenus) {
            Load("MainMenu");
            StepSeconds(1, frameSeconds);
            Click(Object("SplashCanvas/startBtn"));
            EXPECT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 3, frameSeconds));
            StepSeconds(1, frameSeconds);
            Click(Object("LevelSelectCanvas/RaceButton"));
            EXPECT_TRUE(StepUntil([&] { return SceneName() == "Game"; }, 3, frameSeconds));
        } else {
            Load("Game");
        }
        std::vector<LaidPiece> laid;
        StepUntil(
            [&] {
                TerrainCreater* terrain = Find<TerrainCreater>();
                if (!terrain) return false;
                for (const PlacedTrackPiece& placed : terrain->GetTrackPosDict()) {
                    const GameObject* piece = placed.piece.Get();
                    if (!piece || (!laid.empty() && placed.endX <= laid.back().endX)) continue;
                    const std::string kind = piece->GetPrefab() ? piece->GetPrefab()->name : piece->Name();
                    laid.push_back({kind, piece->GetTransform().Position().x, placed.endX});
                }
                return laid.size() >= PIECES;
            },
            MAX_RACE_SECONDS, frameSeconds);
        return laid;
    }
};

TEST_F(RaceDeterminismTest, OneTrackNumberLaysTheSamePiecesAtAnyFrameRateAndAnyRunSeed) {
    struct Case {
        const char* name;
        float framesPerSecond;
        // The run's seed, as --seed gives it: the track is the track number's alone.
        int runSeed;
        bool isThroughTheMenus;
    };
    const Case cases[] = {
        {"60 fps", 60, 1, false},
        {"30 fps", 30, 1, false},
        {"144 fps", 144, 1, false},
        {"another run seed", 60, 777, false},
        {"through the menus as a window run", 60, 1, true},
    };
    std::vector<LaidPiece> reference;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Random::InitState(c.runSeed);
        const std::vector<LaidPiece> laid = LaidPieces(1 / c.framesPerSecond, c.isThroughTheMenus);
        ASSERT_GE(laid.size(), PIECES) << "the race did not lay enough track";
        if (reference.empty()) {
            reference = laid;
            continue;
        }
        for (size_t i = 0; i < PIECES; ++i) ASSERT_EQ(laid[i], reference[i]) << "piece " << i;
    }
}

// A whole race the bot driver rides, at 30, 60 and 144 frames a second: every bike crosses the line
// at the same moment, gets the same place and is in the same state after every physics step.
TEST_F(RaceDeterminismTest, AWholeRaceEndsTheSameAtAnyFrameRate) {
    WholeRace reference;
    for (const float framesPerSecond : {60.f, 30.f, 144.f}) {
        SCOPED_TRACE(testing::Message() << framesPerSecond << " fps");
        Restart();
        GameScene::SetAutoplay(true);
        WholeRace race;
        // Runs at the start of every physics step, before the race's own bookkeeping: it sees
        // the state the step before left, the first call after the start the state at the start.
        world->onFixedStep.Add([&] {
            const GameController* controller = Find<GameController>();
            if (controller && controller->IsRaceStarted()) {
                race.stepHashes.push_back(HashBikes(*controller));
            }
        });
        Load("Game");
        const float frame = 1 / framesPerSecond;
        ASSERT_TRUE(StepUntil(
            [&] {
                const GameController* controller = Find<GameController>();
                return controller && controller->IsBikesSetUp() && controller->Winners().size() == controller->Bikes().size();
            },
            MAX_RACE_SECONDS, frame))
            << "not every bike finished";
        // A few more steps, so the state after the last finisher's step is seen.
        StepSeconds(0.1f, frame);
        const GameController& controller = *Find<GameController>();
        for (const auto& winner : controller.Winners()) race.names.push_back(winner->name);
        race.times = controller.FinishTimes();
        race.places = controller.Placements();
        ASSERT_EQ(race.names.size(), 5u);
        // Up to the state after the step in which the last bike crossed; a frame may run on past it.
        const auto lastStep = static_cast<size_t>(race.times.back() / world->time.fixedDeltaTime) + 1;
        ASSERT_GT(race.stepHashes.size(), lastStep);
        race.stepHashes.resize(lastStep + 1);
        if (reference.names.empty()) {
            reference = race;
            continue;
        }
        EXPECT_EQ(race.names, reference.names);
        EXPECT_EQ(race.places, reference.places);
        for (size_t i = 0; i < race.times.size(); ++i) EXPECT_EQ(race.times[i], reference.times[i]) << "finisher " << i;
        ASSERT_EQ(race.stepHashes.size(), reference.stepHashes.size());
        for (size_t i = 0; i < race.stepHashes.size(); ++i) {
            ASSERT_EQ(race.stepHashes[i], reference.stepHashes[i]) << "the bikes part after " << i << " steps";
        }
    }
    // Finish times fall between the steps, not on a frame's edge.
    bool isBetweenSteps = false;
    for (const double time : reference.times) isBetweenSteps |= std::fmod(time * 60, 1.0) > 1e-6;
    EXPECT_TRUE(isBetweenSteps);
}

TEST_F(RaceDeterminismTest, OneSeedPlaysTheSameHeadlessRaceTwice) {
    constexpr int SEED = 20210715;
    std::vector<HeadlessRace::Outcome> outcomes;
    for (int run = 0; run < 2; ++run) {
        Restart();
        Random::InitState(SEED);
        outcomes.push_back(HeadlessRace::Play(*world));
    }
    const HeadlessRace::Outcome& first = outcomes[0];
    const HeadlessRace::Outcome& second = outcomes[1];
    ASSERT_TRUE(first.isRaceOver);
    ASSERT_FALSE(first.table.empty());
    EXPECT_EQ(second.table, first.table);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.coinsBanked, first.coinsBanked);
}

// A report watches the race through the hook: it runs after every frame the race plays, with the
// race scene already loaded at the first.
TEST_F(RaceDeterminismTest, TheFrameHookRunsAfterEveryFrameOfTheHeadlessRace) {
    uint64_t calls = 0;
    bool isSceneLoadedAtFirstCall = false;
    const HeadlessRace::Outcome outcome = HeadlessRace::Play(*world, [&](World& w) {
        if (calls++ == 0) isSceneLoadedAtFirstCall = w.FindObjectOfType<GameController>() != nullptr;
    });
    ASSERT_TRUE(outcome.isRaceOver);
    EXPECT_EQ(calls, outcome.frames);
    EXPECT_TRUE(isSceneLoadedAtFirstCall);
}

}  // namespace
