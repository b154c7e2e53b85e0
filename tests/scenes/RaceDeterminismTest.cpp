#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Prefab.hpp"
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
