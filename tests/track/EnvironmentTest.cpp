#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.hpp"
#include "engine/platform/DataAssets.hpp"
#include "race/Ramp.hpp"
#include "track/EnvironmentData.hpp"
#include "track/EnvironmentDecider.hpp"
#include "track/ParallaxDeadzones.hpp"
#include "track/ParallaxObjectController.hpp"
#include "track/TemplateSize.hpp"
#include "track/TrackPieces.hpp"
#include "TrackFixture.hpp"

namespace {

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
    EXPECT_EQ(EnvironmentDecider::EnvSequence().size(), 15u);
    EnvironmentDecider::ResetEnvSequence();
}

TEST(EnvironmentAssetTest, EveryEnvironmentLoadsWithRideableRampsOfDifferentSizes) {
    for (const EnvType env : {EnvType::DESERT, EnvType::ICE, EnvType::BEACH}) {
        const auto data = EnvironmentData::Load(env);
        ASSERT_TRUE(data) << EnvironmentData::AssetName(env);
        EXPECT_TRUE(data->HasPieces());
        EXPECT_GE(data->rampTemplates.size(), 3u);
        EXPECT_TRUE(data->sky && data->parallaxLayers);
    }
    for (const float lip : {20.f, 35.f, 45.f}) {
        const auto points = TrackPieces::KickerPoints(lip, 200);
        const Vec2 first = points[1] - points[0];
        EXPECT_GE(std::atan2(first.y, first.x), 0.1f) << lip;
        EXPECT_NEAR(points.back().y, 200, 0.01f) << lip;
    }
}

TEST(EnvironmentAssetTest, AMalformedAssetNamesItsFileAndMember) {
    std::string error;
    const auto asset = DataAsset::Parse("EnvironmentBroken", "data/EnvironmentBroken.json",
                                        R"({"name": "Broken", "pieces": {"flat": "a", "goal": "b", "gate": "c",
                                           "startArch": "d", "goalArch": "e",
                                           "ramps": [{"art": "r", "lipDegrees": 2, "height": 100, "landingTiles": 3}]}})",
                                        error);
    ASSERT_TRUE(asset) << error;
    try {
        (void)EnvironmentData::FromAsset(*asset);
        FAIL() << "a 2-degree kicker was accepted";
    } catch (const DataAssetError& failure) {
        const std::string message = failure.what();
        EXPECT_NE(message.find("EnvironmentBroken.json"), std::string::npos) << message;
        EXPECT_NE(message.find("lipDegrees"), std::string::npos) << message;
    }
}

// A layer of 100-wide copies on a camera that the test moves.
class ParallaxTest : public TrackTest {
protected:
    static const Prefab& Copy() {
        static const Prefab prefab{"FixtureLayerCopy", [](GameObject& root) {
            root.AddComponent<SpriteRenderer>(BlankSprite(100)).sprite.pivot = {0.5f, 0};
            root.AddComponent<TemplateSize>();
        }};
        return prefab;
    }
    ParallaxObjectController& MakeLayer(Vec2 factor) {
        auto& layer = world->CreateObject("Layer").AddComponent<ParallaxObjectController>();
        layer.layerTemplate = &Copy();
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
    for (const Case& c : {Case{150, 400}, Case{100, 100}, Case{400, 400}, Case{50, 50}}) {
        layer.SetNextPosition({c.due, 0, 0});
        layer.SpawnObjectAtEnd();
        EXPECT_FLOAT_EQ(layer.Copies().back()->GetTransform().localPosition.x - 50, c.starts) << c.due;
    }
}

TEST_F(ParallaxTest, AFactorOfOneKeepsCopiesStillOnScreen) {
    auto& layer = MakeLayer({1, 1});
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
    layer.SetAlpha(0.25f);
    StepFrames(30);
    bool isSecondUsed = false;
    for (const Ref<GameObject>& copy : layer.Copies()) {
        const auto* renderer = copy->GetComponent<SpriteRenderer>();
        EXPECT_FLOAT_EQ(renderer->opacity, 0.25f);
        isSecondUsed = isSecondUsed || renderer->sprite.texture == layer.sprites[1].texture;
    }
    EXPECT_TRUE(isSecondUsed);
}

TEST_F(ParallaxTest, TheGoalsDeadzoneFollowsTheGoalAndLayersWithoutZonesIgnoreIt) {
    auto& layer = MakeLayer({0, 0});
    auto& zones = world->CreateObject("Layers").AddComponent<ParallaxDeadzones>();
    zones.onStartDeadzone = {-300, 600};
    zones.onStartDeadzoneObjects = {Ref<ParallaxObjectController>(layer)};
    zones.onGoalSpawnDeadzone = {-500, 500};
    zones.onGoalSpawnDeadzoneObjects = {Ref<ParallaxObjectController>(layer)};
    zones.OnStartTileSpawned();
    zones.OnGoalTileSpawned({40000.7f, 0, 0});
    ASSERT_EQ(layer.Deadzones().size(), 2u);
    EXPECT_EQ(layer.Deadzones()[0].left, -300);
    EXPECT_EQ(layer.Deadzones()[1].left, 39500);
    EXPECT_EQ(layer.Deadzones()[1].right, 40500);
    const EnvironmentContainer bare(EnvironmentData{}, nullptr, world->CreateObject("NoZones"));
    bare.OnStartTileSpawned();
    bare.OnGoalTileSpawned({100, 0, 0});
}

}  // namespace
