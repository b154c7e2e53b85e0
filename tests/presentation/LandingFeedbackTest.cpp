#include <gtest/gtest.h>

#include "engine/core/Prefab.hpp"
#include "engine/render/ClipPlayer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "presentation/LandingFeedback.hpp"
#include "base/SimplePool.hpp"
#include "data/AssetCache.hpp"
#include "support/WorldFixture.hpp"

namespace {

class LandingFeedbackTest : public WorldTest {
protected:
    // The words come from the feedback table, as the game's services read it.
    void SetUp() override { Services::Make<TuningRecords>(); }

    // Taken from the pool inactive, as the race HUD does.
    LandingFeedback& TakeBanner() {
        // Spawn hands the banner out active, so it is switched off here and each test starts the
        // animation by switching it on.
        GameObject& banner = SimplePool::Spawn(LandingFeedback::BannerPrefab(), {});
        banner.SetActive(false);
        return *banner.GetComponent<LandingFeedback>();
    }
};

TEST_F(LandingFeedbackTest, IsFoundByTheNameTheHudLooksUp) {
    EXPECT_EQ(Prefabs::Find(LandingFeedback::PREFAB_NAME), &LandingFeedback::BannerPrefab());
}

TEST_F(LandingFeedbackTest, ShowsOneWordOnBothTextsAndTheWordFollowsTheBackgroundsFade) {
    LandingFeedback& banner = TakeBanner();
    banner.Object().SetActive(true);
    Text* word = banner.bannerText[0].Get();
    Text* shadow = banner.bannerText[1].Get();
    ASSERT_TRUE(word && shadow && banner.background);
    EXPECT_FALSE(word->text.empty());
    EXPECT_EQ(word->text, shadow->text);

    // Halfway through, the background is fully shown and so is the word.
    StepFrames(static_cast<int>(LandingFeedback::ANIM_SECONDS * 30));
    EXPECT_TRUE(banner.IsSoundPlayed());
    EXPECT_FLOAT_EQ(word->color.a, 1);
    // Near the end the background fades below half, and the word with it.
    StepFrames(static_cast<int>(LandingFeedback::ANIM_SECONDS * 27));
    const float back = banner.background->color.a;
    // Must hold for the ratio below to mean anything: above this threshold the word is fully
    // opaque. Under it the word fades in proportion, so a background at half the threshold gives a
    // word at 0.5.
    ASSERT_LT(back, LandingFeedback::OPAQUE_FROM_ALPHA);
    EXPECT_NEAR(word->color.a, back / LandingFeedback::OPAQUE_FROM_ALPHA, 0.05f);
}

TEST_F(LandingFeedbackTest, GoesBackToThePoolOnceItsAnimationEnds) {
    const Prefab& prefab = LandingFeedback::BannerPrefab();
    LandingFeedback& banner = TakeBanner();
    // Counted after the banner was taken out, and compared as a difference because the pool may
    // hold banners from earlier tests.
    const size_t parked = SimplePool::ParkedCount(prefab);
    banner.Object().SetActive(true);
    StepFrames(static_cast<int>(LandingFeedback::ANIM_SECONDS * 60) + 5);
    EXPECT_FALSE(banner.Object().ActiveSelf());
    EXPECT_EQ(SimplePool::ParkedCount(prefab), parked + 1);
}

}  // namespace
