/*
 * Tests how a track gets its scenery. The first tests check which environment belongs to which
 * track number, the next ones that environment assets load and that bad ones are refused with a
 * message naming the file and member, and the last ones that parallax layers cover the view as
 * cameras move. The environment sequence is static state which outlives a test, so the tests that
 * use it reset it before and after. The parallax tests build layers on the fixture's world, step
 * that world frame by frame, then inspect the copies the layers have laid.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "career/GrandPrix.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/DataAssets.hpp"
#include "race/RaceCameraRig.hpp"
#include "race/Ramp.hpp"
#include "track/EnvironmentData.hpp"
#include "track/EnvironmentDecider.hpp"
#include "track/ParallaxDeadzones.hpp"
#include "track/ParallaxObjectController.hpp"
#include "track/TemplateSize.hpp"
#include "track/TrackPieces.hpp"
#include "TrackFixture.hpp"

namespace {

// Three tracks make one grand prix, so a change is due where (track - 1) % 3 is 0: at 4, 7, 10 and
// so on. Track 5 gives 1 and track 6 gives 2, so both must match the track before them. Thirty
// seeds repeat the check from an emptied sequence.
TEST(EnvironmentSequenceTest, TheFirstGrandPrixIsAtTheBeachAndNoGrandPrixRepeatsItsPredecessor) {
    for (int seed = 1; seed <= 30; ++seed) {
        EnvironmentDecider::ResetEnvSequence();
        Random::InitState(seed);
        for (int track = 1; track <= 3; ++track) EXPECT_EQ(EnvironmentDecider::GetEnvType(track), EnvType::BEACH);
        for (int track = 4; track <= 60; ++track) {
            const EnvType env = EnvironmentDecider::GetEnvType(track);
            const EnvType previous = EnvironmentDecider::GetEnvType(track - 1);
            if ((track - 1) % 3 == 0) {
                EXPECT_NE(env, previous) << "seed " << seed << ", track " << track;
            } else {
                EXPECT_EQ(env, previous) << "seed " << seed << ", track " << track;
            }
        }
    }
    EnvironmentDecider::ResetEnvSequence();
    (void)EnvironmentDecider::GetEnvType(10);
    // Asking for track 10 on an empty sequence also draws some entries beyond it, which is why the
    // size is 15 and not about 10.
    EXPECT_EQ(EnvironmentDecider::EnvSequence().size(), 15u);
    EnvironmentDecider::ResetEnvSequence();
}

// What a run draws elsewhere, and which track it asks about first, never moves a cup's environment.
TEST(EnvironmentSequenceTest, EveryGrandPrixHasTheSameEnvironmentInEveryRun) {
    EnvironmentDecider::ResetEnvSequence();
    Random::InitState(1);
    const std::vector<EnvType> first = [] {
        std::vector<EnvType> envs;
        for (int track = 1; track <= 60; ++track) envs.push_back(EnvironmentDecider::GetEnvType(track));
        return envs;
    }();
    // The second run differs from the first in two ways: another seed for the shared generator,
    // and track 40 asked for before track 1. Without the reset the loop would just read back the
    // entries drawn above and prove nothing.
    EnvironmentDecider::ResetEnvSequence();
    Random::InitState(777);
    (void)EnvironmentDecider::GetEnvType(40);
    for (int track = 1; track <= 60; ++track) EXPECT_EQ(EnvironmentDecider::GetEnvType(track), first[static_cast<std::size_t>(track - 1)]) << track;
    // Still a draw: the later cups use every environment.
    for (const EnvType env : {EnvType::DESERT, EnvType::ICE, EnvType::BEACH}) {
        // The search starts at index 3, which is track 4, because tracks 1 to 3 are fixed to the
        // beach. Beach therefore has to turn up again in a later cup to pass.
        EXPECT_NE(std::find(first.begin() + 3, first.end(), env), first.end()) << static_cast<int>(env);
    }
    EnvironmentDecider::ResetEnvSequence();
}

// A damaged save can hold any number: the sequence stops at the championship's last track.
TEST(EnvironmentSequenceTest, TrackNumbersOutsideTheChampionshipAreReadAsItsNearestTrack) {
    EnvironmentDecider::ResetEnvSequence();
    EXPECT_EQ(EnvironmentDecider::GetEnvType(-5), EnvType::BEACH);
    EXPECT_EQ(EnvironmentDecider::GetEnvType(0), EnvType::BEACH);
    const EnvType last = EnvironmentDecider::GetEnvType(GrandPrix::LAST_TRACK);
    // INT_MAX is asked for before the size is checked below, so a sequence that grew to the
    // requested number would show up there, if it did not exhaust memory first.
    EXPECT_EQ(EnvironmentDecider::GetEnvType(INT_MAX), last);
    EXPECT_EQ(EnvironmentDecider::GetEnvType(GrandPrix::LAST_TRACK + 1), last);
    EXPECT_EQ(EnvironmentDecider::EnvSequence().size(),
              static_cast<size_t>(GrandPrix::LAST_TRACK + EnvironmentDecider::DRAW_AHEAD + 1));
    EnvironmentDecider::ResetEnvSequence();
}

TEST(EnvironmentAssetTest, EveryEnvironmentLoadsWithRideableRampsOfDifferentSizes) {
    for (const EnvType env : {EnvType::DESERT, EnvType::ICE, EnvType::BEACH}) {
        const auto data = EnvironmentData::Load(env);
        // ASSERT ends the test here because the lines below dereference data; the EXPECT checks
        // let the remaining environments run.
        ASSERT_TRUE(data) << EnvironmentData::AssetName(env);
        EXPECT_TRUE(data->HasPieces());
        EXPECT_GE(data->rampTemplates.size(), 3u);
        EXPECT_TRUE(data->sky && data->parallaxLayers);
    }
    for (const float lip : {20.f, 35.f, 45.f}) {
        const auto points = TrackPieces::KickerPoints(lip, 200);
        // The slope of the first step must be at least 0.1 rad, about 5.7 degrees, whatever the
        // lip angle, since a climbing bike ignores flatter ground. The last point must reach the
        // requested height of 200.
        const Vec2 first = points[1] - points[0];
        EXPECT_GE(std::atan2(first.y, first.x), 0.1f) << lip;
        EXPECT_NEAR(points.back().y, 200, 0.01f) << lip;
    }
}

TEST(EnvironmentAssetTest, AMalformedAssetNamesItsFileAndMember) {
    std::string error;
    // The text is well-formed JSON, so Parse must accept it; the 2-degree lip is to be refused one
    // stage later, when FromAsset reads the values.
    const auto asset = DataAsset::Parse("EnvironmentBroken", "data/EnvironmentBroken.json",
                                        R"({"name": "Broken", "pieces": {"flat": "a", "goal": "b", "gate": "c",
                                           "startArch": "d", "goalArch": "e",
                                           "ramps": [{"art": "r", "lipDegrees": 2, "height": 100, "landingTiles": 3}]}})",
                                        error);
    ASSERT_TRUE(asset) << error;
    try {
        (void)EnvironmentData::FromAsset(*asset);
        // FAIL returns from the test rather than throwing, so the catch below sees just the error
        // from FromAsset.
        FAIL() << "a 2-degree kicker was accepted";
    } catch (const DataAssetError& failure) {
        const std::string message = failure.what();
        EXPECT_NE(message.find("EnvironmentBroken.json"), std::string::npos) << message;
        EXPECT_NE(message.find("lipDegrees"), std::string::npos) << message;
    }
}

// Every art name of an environment stays inside the art folder, as the bike catalogue's do.
TEST(EnvironmentAssetTest, ArtNamesLeavingTheArtFolderAreRefused) {
    const std::filesystem::path file = DataAssets::Root() / "data" / "EnvironmentBeach.json";
    std::ifstream in(file, std::ios::binary);
    const auto authored = nlohmann::ordered_json::parse(in);
    struct Case {
        // The pointer says where the bad name is written in the JSON, and member is how the error
        // message has to spell that place. The first ramp's art is /pieces/ramps/0/art in one and
        // ramps[0].art in the other.
        const char* pointer;
        const char* member;
    };
    const Case cases[] = {
        {"/pieces/flat", "flat"},
        {"/pieces/gate", "gate"},
        {"/pieces/goalArch", "goalArch"},
        {"/pieces/ramps/0/art", "ramps[0].art"},
        {"/pieces/rewardRamp/art", "rewardRamp.art"},
        {"/backdrop/layers/1/sprites/0", "sprites[0]"},
        {"/backdrop/flare", "flare"},
    };
    for (const Case& c : cases) {
        // Four ways a name can be wrong: climbing out with "..", an absolute path, a "." segment
        // and an empty segment. The last two would still resolve inside the folder, but are
        // refused as well.
        for (const char* name : {"../../../outside/evil", "/etc/passwd", "track/./flat", "track//flat"}) {
            SCOPED_TRACE(std::string(c.pointer) + " = " + name);
            // A fresh copy for each name keeps the rest of the asset as authored, so the one
            // changed member is what the error must be about.
            auto changed = authored;
            changed[nlohmann::ordered_json::json_pointer(c.pointer)] = name;
            std::string error;
            const auto asset = DataAsset::Parse("EnvironmentBeach", "data/EnvironmentBeach.json", changed.dump(), error);
            ASSERT_TRUE(asset) << error;
            try {
                (void)EnvironmentData::FromAsset(*asset);
                // Unlike FAIL, this records the failure and carries on, so one accepted name does
                // not hide the results for the others.
                ADD_FAILURE() << "accepted";
            } catch (const DataAssetError& failure) {
                const std::string message = failure.what();
                EXPECT_NE(message.find("EnvironmentBeach.json"), std::string::npos) << message;
                EXPECT_NE(message.find(c.member), std::string::npos) << message;
                EXPECT_NE(message.find("inside the art folder"), std::string::npos) << message;
            }
        }
    }
    for (const EnvType env : {EnvType::DESERT, EnvType::ICE, EnvType::BEACH}) {
        EXPECT_EQ(EnvironmentData::Problem(env), "") << "the authored environments pass";
    }
}

// A layer of 100-wide copies on a camera that the test moves.
class ParallaxTest : public TrackTest {
protected:
    // The layers need only the camera; the fixture's builder, with no environment to lay, stays off.
    ParallaxTest() { terrain.SetEnabled(false); }

    // The pivot is at the middle of the bottom edge, so a copy's left edge lies 50 to the left of
    // its position. The prefab is static because layers keep its address.
    static const Prefab& Copy() {
        static const Prefab prefab{"FixtureLayerCopy", [](GameObject& root) {
            root.AddComponent<SpriteRenderer>(BlankSprite(100)).sprite.pivot = {0.5f, 0};
            root.AddComponent<TemplateSize>();
        }};
        return prefab;
    }
    // A copy of the given width, under a name of its own so no two layers share a pool.
    static const Prefab& WideCopy(const std::string& name, int width) {
        // The vector holds pointers so that a prefab stays at its address when the vector grows;
        // layers made earlier still point to theirs. The name alone is the key: asking again for a
        // known name with another width returns the prefab with the first width.
        static std::vector<std::unique_ptr<Prefab>> made;
        for (const auto& prefab : made) {
            if (prefab->name == name) return *prefab;
        }
        made.push_back(std::make_unique<Prefab>(Prefab{name, [width](GameObject& root) {
            root.AddComponent<SpriteRenderer>(BlankSprite(width)).sprite.pivot = {0.5f, 0};
            root.AddComponent<TemplateSize>();
        }}));
        return *made.back();
    }
    // The layer stores the address of the copy prefab, so a prefab passed in must outlive the
    // layer. The layer follows the fixture's camera until a test assigns another.
    ParallaxObjectController& MakeLayer(Vec2 factor, const Prefab& copy = Copy()) {
        auto& layer = world->CreateObject("Layer").AddComponent<ParallaxObjectController>();
        layer.layerTemplate = &copy;
        layer.parallaxFactor = factor;
        layer.cam = camera;
        return layer;
    }
};

TEST_F(ParallaxTest, ACopyDueInsideADeadzoneStartsAtItsRightEnd) {
    auto& layer = MakeLayer({0, 0});
    layer.AddDeadzone(100, 400);
    struct Case {
        float due;
        float starts;
    };
    // With the zone from 100 to 400, a copy due at 150 moves to 400. Copies due exactly at 100 or
    // 400 stay, so the ends do not belong to the zone. The one due at 50 stays too, although its
    // 100 width reaches to 150: what counts is where a copy starts.
    for (const Case& c : {Case{150, 400}, Case{100, 100}, Case{400, 400}, Case{50, 50}}) {
        layer.SetNextPosition({c.due, 0, 0});
        layer.SpawnObjectAtEnd();
        EXPECT_FLOAT_EQ(layer.Copies().back()->GetTransform().localPosition.x - 50, c.starts) << c.due;
    }
}

TEST_F(ParallaxTest, AFactorOfOneKeepsCopiesStillOnScreen) {
    auto& layer = MakeLayer({1, 1});
    // One step lets the layer lay its copies; front() must not be called on an empty list.
    StepFrames(1);
    const Vec3 onScreen = layer.Copies().front()->GetTransform().Position() - camera.GetTransform().Position();
    for (int i = 0; i < 30; ++i) {
        camera.GetTransform().Translate({37, 5, 0});
        StepFrames(1);
    }
    const Vec3 now = layer.Copies().front()->GetTransform().Position() - camera.GetTransform().Position();
    EXPECT_NEAR(now.x, onScreen.x, 0.01f);
    EXPECT_NEAR(now.y, onScreen.y, 0.01f);
}

TEST_F(ParallaxTest, NewCopiesTakeTheLayersOpacityAndEveryPictureIsUsed) {
    auto& layer = MakeLayer({0, 0});
    layer.sprites = {BlankSprite(100), BlankSprite(101)};
    // The opacity is set before the first step, so the copies checked below were laid afterwards
    // and must have taken it when they were spawned.
    layer.SetAlpha(0.25f);
    StepFrames(30);
    bool isSecondUsed = false;
    for (const Ref<GameObject>& copy : layer.Copies()) {
        const auto* renderer = copy->GetComponent<SpriteRenderer>();
        EXPECT_FLOAT_EQ(renderer->opacity, 0.25f);
        // The copy prefab already carries a 100-wide blank sprite, so finding the second texture
        // is what shows that the layer's own list was used.
        isSecondUsed = isSecondUsed || renderer->sprite.texture == layer.sprites[1].texture;
    }
    EXPECT_TRUE(isSecondUsed);
}

// The world span [left, right] that no copy of the layer covers inside the view, or nothing.
// Float noise where two copies meet is far below a pixel at any zoom and does not count.
std::optional<std::pair<float, float>> FirstUncovered(const ParallaxObjectController& layer, float viewLeft,
                                                      float viewRight) {
    // Sorts the copies' spans by left edge and sweeps right, with covered as the point reached so
    // far. For a view from 0 to 1000, spans -200 to 400 and 500 to 1200 give the hole 400 to 500;
    // spans -200 to 400 and 390 to 900 give 900 to 1000. A layer without copies gives the whole
    // view.
    std::vector<std::pair<float, float>> spans;
    for (const Ref<GameObject>& copy : layer.Copies()) {
        float low = 1e9f;
        float high = -1e9f;
        for (const Vec2& corner : copy->GetComponent<SpriteRenderer>()->WorldCorners()) {
            low = std::min(low, corner.x);
            high = std::max(high, corner.x);
        }
        spans.emplace_back(low, high);
    }
    std::ranges::sort(spans);
    float covered = viewLeft;
    for (const auto& [low, high] : spans) {
        if (low > covered + 0.01f) return std::pair{covered, std::min(low, viewRight)};
        covered = std::max(covered, high);
        if (covered >= viewRight) return std::nullopt;
    }
    return std::pair{covered, viewRight};
}

// Layers as authored (wide pictures, scaled, overlapping a little) under a camera that runs ahead
// and zooms out as far as the race camera goes and back in, as a bike flying high does. A bike
// that rises high enough for the widest view leaves a kicker at 800 units a second or more.
TEST_F(ParallaxTest, CopiesTileTheWholeViewWhileTheCameraRunsAndZooms) {
    struct Case {
        const char* name;
        int width;
        float scale;
        Vec2 factor;
        int gap;
        float speed;
    };
    const Case cases[] = {
        {"far", 1600, 1.3f, {0.92f, 0.9f}, -10, 1400},
        {"mid", 1200, 1.1f, {0.7f, 0.7f}, -20, 1400},
        {"mid, slowest high flight", 1200, 1.1f, {0.7f, 0.7f}, -20, 800},
        {"small shrunk", 500, 0.6f, {0.5f, 0.5f}, 0, 900},
    };
    const RaceCameraRig rig;
    // Every layer rides its own camera in the one world.
    struct Run {
        // The layout refers into the cases array, which therefore has to outlive the runs.
        const Case& layout;
        Camera& view;
        ParallaxObjectController& layer;
        int uncoveredFrames = 0;
    };
    std::vector<Run> runs;
    for (const Case& c : cases) {
        Camera& view = MakeCamera(rig.baseSize);
        view.GetTransform().localPosition = {400, rig.baseSize - rig.groundMargin, -10};
        auto& layer = MakeLayer(c.factor, WideCopy(c.name, c.width));
        layer.cam = view;
        // A negative gap makes neighbouring copies overlap.
        layer.horizontalDistance = c.gap;
        layer.GetTransform().localPosition = {-3000, 790, 30};
        layer.GetTransform().localScale = {c.scale, c.scale, 1};
        runs.push_back({c, view, layer});
    }
    // The row grows by one copy a step from far left of the view; let it fill the first view.
    StepFrames(60);
    // However many copies the view asks for, the track's shared generator is left alone.
    const Random::Words sharedBefore = Random::State();
    float size = rig.baseSize;
    // 1440 frames are 24 seconds, or six rounds of 1.5 seconds zooming out and 2.5 seconds coming
    // back.
    for (int frame = 0; frame < 60 * 24; ++frame) {
        const float seconds = static_cast<float>(frame) * FRAME;
        // A high jump every four seconds, eased the way the race camera eases its zoom.
        const bool isFlying = std::fmod(seconds, 4.f) < 1.5f;
        const float wanted = isFlying ? rig.maxSize : rig.baseSize;
        const float sharpness = isFlying ? rig.zoomOutSharpness : rig.zoomInSharpness;
        // Closes a fixed share of the remaining distance per frame, so the size nears the wanted
        // one without overshooting. A sharpness of 3, for example, would close about 4.9% in a
        // 1/60 s frame.
        size += (wanted - size) * (1 - std::exp(-sharpness * FRAME));
        // The cameras move before the world steps, so the layers can react to the same view that
        // is checked after the step.
        for (Run& run : runs) {
            run.view.orthographicSize = size;
            run.view.GetTransform().Translate({run.layout.speed * FRAME, 0, 0});
        }
        StepFrames(1);
        for (Run& run : runs) {
            const float x = run.view.GetTransform().Position().x;
            const float half = run.view.HalfWidth();
            const auto hole = FirstUncovered(run.layer, x - half, x + half);
            // The count goes up just when there is a hole, because && skips the increment
            // otherwise. The first two holes of a run are printed in detail, and the total is
            // checked at the end.
            if (hole && ++run.uncoveredFrames <= 2) {
                ADD_FAILURE() << run.layout.name << " at " << seconds << " s, view " << x - half << " to "
                              << x + half << ": nothing from " << hole->first << " to " << hole->second;
            }
        }
    }
    for (const Run& run : runs) EXPECT_EQ(run.uncoveredFrames, 0) << run.layout.name;
    EXPECT_EQ(Random::State(), sharedBefore) << "laying copies drew from the shared generator";
}

TEST_F(ParallaxTest, TheGoalsDeadzoneFollowsTheGoalAndLayersWithoutZonesIgnoreIt) {
    auto& layer = MakeLayer({0, 0});
    auto& zones = world->CreateObject("Layers").AddComponent<ParallaxDeadzones>();
    zones.onStartDeadzone = {-300, 600};
    zones.onStartDeadzoneObjects = {Ref<ParallaxObjectController>(layer)};
    zones.onGoalSpawnDeadzone = {-500, 500};
    zones.onGoalSpawnDeadzoneObjects = {Ref<ParallaxObjectController>(layer)};
    zones.OnStartTileSpawned();
    // The goal's zone is relative to the goal: -500 and 500 around 40000.7 become 39500 and 40500,
    // with the fraction dropped. The start's zone is used as given. The start is reported first,
    // which puts its zone at index 0.
    zones.OnGoalTileSpawned({40000.7f, 0, 0});
    ASSERT_EQ(layer.Deadzones().size(), 2u);
    EXPECT_EQ(layer.Deadzones()[0].left, -300);
    EXPECT_EQ(layer.Deadzones()[1].left, 39500);
    EXPECT_EQ(layer.Deadzones()[1].right, 40500);
    // This part has no expectation: it passes if both calls return normally on a container built
    // with a null pointer and empty data.
    const EnvironmentContainer bare(EnvironmentData{}, nullptr, world->CreateObject("NoZones"));
    bare.OnStartTileSpawned();
    bare.OnGoalTileSpawned({100, 0, 0});
}

}  // namespace
