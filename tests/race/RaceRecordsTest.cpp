/*
 * Checks the plain values a race is built from, without a scene: upgrade records, the kind of a
 * track, boosts, curves and the bike tuning read from JSON. The boost tests move time by hand
 * through UpdateTime. The tuning cases start from one good text, change a single place in it with
 * Replaced and pass it to TuningError, which turns either kind of failure into a message and
 * success into an empty string.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "data/BikeTuning.hpp"
#include "data/Curve.hpp"
#include "engine/platform/DataAssets.hpp"
#include "career/BikeInfo.hpp"
#include "race/Boost.hpp"
#include "career/LevelType.hpp"

namespace {

TEST(RaceRecordsTest, NewRecordsDriveAtTheAuthoredTuningAndKeepTheirOwnIdentity) {
    const BikeUpgradeData upgrades;
    // The modifiers must start at 1 so that a bike without upgrades drives exactly as its tuning
    // says.
    for (float modifier : {upgrades.wrongDegreePenaltyModifier, upgrades.maxSpeedModifier, upgrades.accModifier,
                           upgrades.spinAccelerationModifier, upgrades.spinMaxVelocity, upgrades.boostSpeedModifier,
                           upgrades.boostTimeModifier}) {
        EXPECT_EQ(modifier, 1);
    }
    auto shared = std::make_shared<BikeUpgradeData>();
    const BikeInfo first(shared);
    const BikeInfo second(shared);
    EXPECT_NE(first.ID, second.ID);
    // Both records point at one upgrade object, so a change made through one shows in the other,
    // while the IDs stay distinct.
    EXPECT_EQ(first.upgradeData, second.upgradeData) << "the record is shared, not copied";
    EXPECT_EQ(first.name, "");
    EXPECT_EQ(first.color, BikeColor::BLUE);
    EXPECT_FALSE(first.isPlayer);
    // The number itself is pinned, so a colour inserted before this one is noticed.
    EXPECT_EQ(static_cast<int>(BikeColor::PLAYER_RED), 5);
}

TEST(RaceRecordsTest, EveryThirdTrackIsAFinals) {
    // Track 0 is divisible by three as well and must still be NORMAL, so a bare remainder test is
    // not enough.
    const std::pair<int, LevelType> cases[] = {{1, LevelType::NORMAL}, {2, LevelType::NORMAL}, {3, LevelType::FINALS},
                                               {4, LevelType::NORMAL}, {6, LevelType::FINALS}, {0, LevelType::NORMAL}};
    for (const auto& [track, kind] : cases) EXPECT_EQ(LevelTypeOfTrack(track), kind) << "track " << track;
}

TEST(BoostTest, RunningBoostsAddUp) {
    Boost boost;
    EXPECT_EQ(boost.GetMaxSpeedModifier(), 1);
    EXPECT_FALSE(boost.IsBoostActive());
    boost.AddBoost(1, 1.1f, 1);
    boost.UpdateTime(0.5f);
    // The first boost has half a second left, so the gains above 1 add up: 0.1 + 0.3045 gives
    // 1.4045. Multiplying the factors would give about 1.435.
    boost.AddBoost(2, 1.3045f, 1);
    EXPECT_NEAR(boost.GetMaxSpeedModifier(), 1.4045f, 1e-5);
}

TEST(BoostTest, BoostFadesLinearlyAfterItsTimeAndStaysActiveUntilGone) {
    Boost boost;
    boost.AddBoost(1, 1.5f, 0.5f);
    // The gain of 0.5 holds until 0.5 s and then fades over 0.2 s: at 0.6 s half is left, at 0.65
    // s a quarter, and from 0.7 s nothing.
    const struct {
        float atSeconds;
        float factor;
        bool isActive;
    } timeline[] = {{0.25f, 1.5f, true}, {0.5f, 1.5f, true}, {0.6f, 1.25f, true}, {0.65f, 1.125f, true}, {0.71f, 1, false}};
    float now = 0;
    for (const auto& point : timeline) {
        // UpdateTime takes the time since the last call, while the table holds times from the
        // start.
        boost.UpdateTime(point.atSeconds - now);
        now = point.atSeconds;
        EXPECT_NEAR(boost.GetMaxSpeedModifier(), point.factor, 1e-4) << "at " << now;
        EXPECT_EQ(boost.IsBoostActive(), point.isActive) << "at " << now;
    }
}

TEST(BoostTest, RemovingAllBoostsLetsFadingOnesFinish) {
    Boost boost;
    boost.AddBoost(1, 1.5f, 0.1f);
    boost.AddBoost(2, 1.3f, 5);
    boost.UpdateTime(0.2f);
    // At 0.2 s the first boost is 0.1 s into its fade and keeps half its gain, 0.25. The second is
    // still at full strength and is dropped at once, without a fade.
    boost.RemoveAllBoost();
    ASSERT_EQ(boost.BoostList().size(), 1u);
    EXPECT_EQ(boost.BoostList().front().boostStrength, 1);
    EXPECT_NEAR(boost.GetMaxSpeedModifier(), 1.25f, 1e-4);
    // Reaches 0.3 s, the end of the first boost's fade: 0.1 s of running and 0.2 s of fading.
    boost.UpdateTime(0.1f);
    EXPECT_FALSE(boost.IsBoostActive());
}

TEST(CurveTest, EvaluatesStraightBetweenKeysAndFlatBeyond) {
    const Curve curve({{0, 0.1f}, {0.5f, 0.3f}, {1, 0.9f}});
    // Between keys the value is interpolated: 0.75 lies midway between 0.3 and 0.9 and gives 0.6.
    // Outside the keys the nearest end value holds.
    const std::pair<float, float> cases[] = {{-1, 0.1f}, {0, 0.1f}, {0.25f, 0.2f}, {0.75f, 0.6f}, {1, 0.9f}, {3, 0.9f}};
    for (const auto& [time, value] : cases) EXPECT_NEAR(curve.Evaluate(time), value, 1e-6) << time;
    EXPECT_EQ(Curve().Evaluate(0.5f), 0);
    // Two keys at the same time leave no span to interpolate over, so the constructor throws; a
    // value that is not a number is refused too.
    EXPECT_THROW(Curve({{0, 0}, {0, 1}}), std::invalid_argument);
    EXPECT_THROW(Curve({{0, std::nanf("")}}), std::invalid_argument);
}

// The cases below look for literal pieces of this text, spaces included, so a change of layout or
// numbers here has to be carried over to them.
constexpr const char* GOOD_TUNING = R"({
    "acceleration": 400, "maxSpeed": 1200, "linearDamping": 0.98, "gravityAcc": 900,
    "maxGravityConversion": 300, "angularAcc": 0.3, "angularDamping": 0.9, "maxAngularVelocity": 0.12,
    "gravityAngularAcc": 0.06, "fixedStepSeconds": 0.0166667,
    "boostFactorBase": 0.9, "boostFactorPerTurn": 0.25, "boostFactorExponent": 0.75, "boostKick": 0.12,
    "boostSecondsPerTurn": 0.4, "cleanLandingDegrees": 20, "crashLandingDegrees": 75,
    "pctPenaltyPerWrongDegree": [{"time": 0, "value": 0}, {"time": 1, "value": 0.8}]
})";

// Parse reports a failure through the error string, FromAsset by throwing; both end up in the
// result. An exception of another type is not caught here and fails the test.
std::string TuningError(std::string text) {
    std::string error;
    const auto asset = DataAsset::Parse("BikeTemplate", "data/BikeTemplate.json", text, error);
    if (!asset) return error;
    try {
        BikeTuning::FromAsset(*asset);
    } catch (const DataAssetError& failure) {
        return failure.what();
    }
    return {};
}

// Changes the first match only. If the piece is not found, replace throws out_of_range, so an
// outdated case cannot pass with unchanged text.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

TEST(BikeTuningTest, ReadsEveryMemberAndNamesTheAssetAndMemberOfABadOne) {
    EXPECT_EQ(TuningError(GOOD_TUNING), "");
    struct Case {
        const char* name;
        std::string text;
        const char* member;
    };
    // Each case breaks one rule. Where a number alone would match too early, the member name is
    // part of the search: "0.9" would hit the 0.98 of linearDamping first. The crash angle has to
    // lie between the clean angle, 20 here, and 180.
    const Case cases[] = {
        {"missing", Replaced(GOOD_TUNING, R"("maxSpeed": 1200,)", ""), "maxSpeed"},
        {"wrong type", Replaced(GOOD_TUNING, "1200", R"("fast")"), "maxSpeed"},
        {"negative", Replaced(GOOD_TUNING, "900", "-900"), "gravityAcc"},
        {"damping above 1", Replaced(GOOD_TUNING, "0.98", "1.5"), "linearDamping"},
        {"damping of 0", Replaced(GOOD_TUNING, "0.98", "0"), "linearDamping"},
        {"angular damping of 0", Replaced(GOOD_TUNING, R"("angularDamping": 0.9)", R"("angularDamping": 0)"),
         "angularDamping"},
        {"unsorted curve", Replaced(GOOD_TUNING, R"("time": 1)", R"("time": 0)"), "pctPenaltyPerWrongDegree"},
        {"empty curve", Replaced(GOOD_TUNING, R"({"time": 0, "value": 0}, {"time": 1, "value": 0.8})", ""),
         "pctPenaltyPerWrongDegree"},
        {"step too long", Replaced(GOOD_TUNING, "0.0166667", "1"), "fixedStepSeconds"},
        {"boost that stops the bike", Replaced(GOOD_TUNING, R"("boostFactorBase": 0.9)", R"("boostFactorBase": 0)"),
         "boostFactorBase"},
        {"kick above top speed", Replaced(GOOD_TUNING, R"("boostKick": 0.12)", R"("boostKick": 1.5)"), "boostKick"},
        {"missing boost time", Replaced(GOOD_TUNING, R"("boostSecondsPerTurn": 0.4,)", ""), "boostSecondsPerTurn"},
        {"crash inside the clean window", Replaced(GOOD_TUNING, R"("crashLandingDegrees": 75)", R"("crashLandingDegrees": 10)"),
         "crashLandingDegrees"},
        {"crash beyond a half turn", Replaced(GOOD_TUNING, R"("crashLandingDegrees": 75)", R"("crashLandingDegrees": 200)"),
         "crashLandingDegrees"},
    };
    for (const Case& c : cases) {
        const std::string error = TuningError(c.text);
        // The message has to name both asset and member, or nobody could tell which value in which
        // file to correct.
        EXPECT_NE(error.find("BikeTemplate"), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.member), std::string::npos) << c.name << ": " << error;
    }
}

TEST(BikeTuningTest, AuthoredTemplateLoads) {
    std::string error;
    const auto tuning = BikeTuning::TryLoad(BikeTuning::ASSET_NAME, error);
    ASSERT_TRUE(tuning) << error;
    EXPECT_GT(tuning->maxSpeed, 0);
    // A clean landing costs little, one at 60 degrees about half the speed.
    EXPECT_LT(tuning->pctPenaltyPerWrongDegree.Evaluate(20.f / 90), 0.1f);
    // The curve is read at the landing error as a share of 90 degrees, so 60 degrees is looked up
    // at about 0.667.
    EXPECT_NEAR(tuning->pctPenaltyPerWrongDegree.Evaluate(60.f / 90), 0.5f, 0.05f);
    EXPECT_FALSE(BikeTuning::TryLoad("NoSuchBikeTemplate", error));
    EXPECT_NE(error.find("NoSuchBikeTemplate"), std::string::npos);
}

}  // namespace
