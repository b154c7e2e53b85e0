#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "base/PlayerSettings.hpp"
#include "presentation/BikeAppearance.hpp"
#include "race/BikePhysics.hpp"
#include "hud/Placement.hpp"
#include "support/GameScenesFixture.hpp"

namespace {

struct Box {
    float left, bottom, right, top;
    [[nodiscard]] bool Overlaps(const Box& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

// The bike as drawn: its sprite's size about its pivot.
Box BikeBox(const GameObject& bike) {
    const GameObject* sprite = bike.FindChild("Sprite");
    const auto* renderer = sprite ? sprite->GetComponent<SpriteRenderer>() : nullptr;
    const Vec3 at = bike.GetTransform().Position();
    const Vec2 size = renderer ? renderer->sprite.Size() : Vec2{240, 170};
    const Vec3 scale = sprite ? sprite->GetTransform().localScale : Vec3{1, 1, 1};
    const float w = size.x * scale.x;
    const float h = size.y * scale.y;
    return {at.x - w / 2, at.y - h / 2, at.x + w / 2, at.y + h / 2};
}

// A name as drawn, from its pivot: a generous width per letter of the label's height.
Box NameBox(const TextRenderer& label) {
    const Vec3 at = label.Object().GetTransform().Position();
    const auto height = static_cast<float>(label.DrawnPixelSize());
    const float width = 0.62f * height * static_cast<float>(label.text.size());
    const float left = at.x - label.pivot.x * width;
    const float bottom = at.y - label.pivot.y * height;
    return {left, bottom, left + width, bottom + height};
}

class RaceReadabilityTest : public GameScenesTest {
protected:
    GameController* race = nullptr;

    void LoadRace() {
        GameScene::SetAutoplay(true);
        Load("Game");
        race = Find<GameController>();
        ASSERT_NE(race, nullptr);
        ASSERT_TRUE(StepUntil([&] { return race->IsBikesSetUp(); }, 5));
    }
};

// Through the countdown the place is not shown; from the start it is the place the player holds.
TEST_F(RaceReadabilityTest, ThePlaceShowsFromTheStartAndIsRightFromItsFirstFrame) {
    LoadRace();
    const Text* face = Object("RaceCanvas/Placement/Face").GetComponent<Text>();
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->text.empty()) << "before the start: " << face->text;
    ASSERT_TRUE(StepUntil([&] { return race->IsRaceStarted(); }, 10));
    StepFrames(1);
    ASSERT_NE(race->Player(), nullptr);
    EXPECT_EQ(face->text, Placement::PlaceLabel(Placement::PlaceOf(race->Bikes(), *race->Player())));
}

// On the grid no name lies over another bike, with larger text too, the player's arrow and name are drawn over every bike,
// the player's colour is worn by no bot, and no two bots share a suit.
TEST_F(RaceReadabilityTest, NamesClearEveryOtherBikeAndThePlayersMarkIsOnTop) {
    for (const bool isLarger : {false, true}) {
        SCOPED_TRACE(isLarger ? "larger text" : "text as laid out");
        PlayerSettings::SetLargerText(isLarger);
        LoadRace();
        StepSeconds(0.5f);
        int highestBike = 0;
        for (const Ref<GameObject>& bike : race->Bikes()) {
            if (const auto* sprite = bike->FindChild("Sprite")->GetComponent<SpriteRenderer>()) {
                highestBike = std::max(highestBike, sprite->sortingOrder);
            }
        }
        const BikeColor playerColour = race->Player()->GetComponent<BikeAppearance>()->color;
        std::vector<BikeColor> suits;
        for (const Ref<GameObject>& bike : race->Bikes()) {
            const auto* appearance = bike->GetComponent<BikeAppearance>();
            ASSERT_NE(appearance, nullptr);
            if (bike.Get() != race->Player()) {
                EXPECT_NE(appearance->color, playerColour) << bike->Name();
                EXPECT_EQ(std::count(suits.begin(), suits.end(), appearance->color), 0) << "each opponent its own suit";
                suits.push_back(appearance->color);
            }
            const TextRenderer* name = appearance->nameField.Get();
            ASSERT_NE(name, nullptr);
            EXPECT_GE(name->style.pixelSize, 36) << "readable in every script";
            for (const Ref<GameObject>& other : race->Bikes()) {
                if (other.Get() == bike.Get()) continue;
                EXPECT_FALSE(NameBox(*name).Overlaps(BikeBox(*other))) << name->text << " over " << other->Name();
            }
            if (bike.Get() != race->Player()) continue;
            EXPECT_GT(name->sortingOrder, highestBike);
            ASSERT_NE(appearance->arrow.Get(), nullptr);
            EXPECT_TRUE(appearance->arrow->Object().ActiveSelf());
            EXPECT_GT(appearance->arrow->sortingOrder, highestBike);
        }
    }
}

// On a ramp and in the air the lanes overlap, so names are put away until the bike is back on flat ground.
TEST_F(RaceReadabilityTest, NamesHideOnRampsAndInTheAir) {
    LoadRace();
    GameObject* bike = race->Bikes().back().Get();
    const auto* physics = bike->GetComponent<BikePhysics>();
    const TextRenderer* name = bike->GetComponent<BikeAppearance>()->nameField.Get();
    ASSERT_TRUE(StepUntil([&] { return physics->GetTerrainAngle() > 0.1f; }, 30)) << "on a kicker";
    StepFrames(1);
    EXPECT_FALSE(name->Object().ActiveSelf()) << "on the kicker";
    ASSERT_TRUE(StepUntil([&] { return !physics->IsGrounded(); }, 10));
    StepFrames(1);
    EXPECT_FALSE(name->Object().ActiveSelf()) << "in the air";
    ASSERT_TRUE(StepUntil([&] { return physics->IsGrounded() && physics->GetTerrainAngle() == 0; }, 10));
    StepFrames(1);
    EXPECT_TRUE(name->Object().ActiveSelf()) << "on the flat again";
}

// The bike's frames take turns many times a second; each frame's paint layer is loaded once and
// kept, rather than read from its file again whenever its frame comes back.
TEST_F(RaceReadabilityTest, APaintLayerIsKeptWhileItsFrameTakesTurnsWithOthers) {
    LoadRace();
    ASSERT_TRUE(StepUntil([&] { return race->IsRaceStarted(); }, 10));
    StepFrames(1);
    const GameObject* sprite = race->Player()->FindChild("Sprite");
    const auto* bikeRenderer = sprite->GetComponent<SpriteRenderer>();
    const GameObject* paintObject = sprite->FindChild("Paint");
    ASSERT_NE(paintObject, nullptr);
    const auto* paint = paintObject->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(paint->sprite.IsValid());
    const std::shared_ptr<Texture> firstFrame = bikeRenderer->sprite.texture;
    const std::weak_ptr<Texture> firstLayer = paint->sprite.texture;
    ASSERT_TRUE(StepUntil([&] { return bikeRenderer->sprite.texture != firstFrame; }, 10)) << "the frames change";
    StepFrames(1);
    EXPECT_FALSE(firstLayer.expired()) << "the layer of the frame not shown is kept";
    ASSERT_TRUE(StepUntil([&] { return bikeRenderer->sprite.texture == firstFrame; }, 10)) << "and come back";
    StepFrames(1);
    EXPECT_EQ(paint->sprite.texture, firstLayer.lock());
}

}  // namespace
