#include "scenes/LevelSelectRewards.hpp"

#include "career/LootCrate.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/LootScreens.hpp"
#include "scenes/SceneAds.hpp"
#include "scenes/SceneKit.hpp"
#include "screens/CoinCountUp.hpp"
#include "screens/RewardScreen.hpp"
#include "base/TextMaterials.hpp"
#include "screens/TextFit.hpp"
#include "screens/TimedLootCrate.hpp"

namespace LevelSelectRewards {

namespace {

// Over the map's popups (20).
constexpr int LOOT_SORTING_ORDER = 40;
// The crate stands 96 units in from the map's left edge: its words may spread 92 to either side.
constexpr float CAPTION_WIDTH = 184;

Image& Picture(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view art) {
    return SceneKit::AddPicture(parent, std::move(name), position, size, art);
}

void BuildTimedCrate(GameObject& canvas, RewardScreen& screen) {
    // Under the garage button's caption, on the map's left edge.
    GameObject& button = SceneKit::MakeElement(canvas, "TimedLootCrate", {0, 1}, {96, -262}, {150, 140});
    // Takes the clicks over its whole square; the pictures inside do not.
    button.AddComponent<Image>().color = Color::Clear();
    auto& crate = button.AddComponent<TimedLootCrate>();
    crate.rewardScreen = screen;
    GameObject& icons = SceneKit::MakeElement(button, "Icons", {0.5f, 0.5f}, {0, 8}, {130, 130});
    crate.anim = icons;
    crate.boxIcon_en = Picture(icons, "CrateLatin", {0, 0}, {130, 130}, "loot/crate").Object();
    crate.boxIcon_cn = Picture(icons, "CrateCjk", {0, 0}, {130, 130}, "loot/crate_cn").Object();
    crate.watchAdContainer = Picture(button, "WatchBadge", {52, 48}, {62, 62}, "loot/watch_badge").Object();
    // As wide as the map's edge leaves room for under the crate; a longer line is drawn smaller.
    GameObject& caption = SceneKit::MakeElement(button, "Caption", {0.5f, 0}, {0, -8}, {CAPTION_WIDTH, 40});
    crate.captionText = SceneKit::AddText(caption, Translations::Get("FREE_CRATE"), 24, TextMaterials::Outline3D());
    caption.AddComponent<TextFit>();
    GameObject& time = SceneKit::MakeElement(button, "Time", {0.5f, 0}, {0, -44}, {CAPTION_WIDTH, 36});
    crate.timeText = SceneKit::AddText(time, "", 22, TextMaterials::BlackOutline());
    time.AddComponent<TextFit>();
}

}  // namespace

void Build(Scene& scene, GameObject& canvas, CoinCountUp& balance) {
    SceneAds::MakeAdService(scene);
    GameObject& lootCanvas = SceneKit::MakeCanvas(scene, "LootCanvas", LOOT_SORTING_ORDER);
    GameObject& popup = LootScreens::MakePopupRoot(lootCanvas, "RewardScreen");
    auto& screen = popup.AddComponent<RewardScreen>();
    LootScreens::BuildLootPopup(popup, screen, LootScreens::Kind::Reward);
    BuildTimedCrate(canvas, screen);
    // The handler outlives this function, so it holds Refs and tests them when the screen closes.
    // It also does nothing if the screen has no crate at that moment, since the coin count is read
    // from the crate.
    Ref<RewardScreen> screenRef(&screen);
    Ref<CoinCountUp> balanceRef(&balance);
    screen.OnClose.Add([screenRef, balanceRef] {
        if (!screenRef || !balanceRef || !screenRef->Crate()) return;
        balanceRef->FlyBankedCoins(screenRef->Crate()->coins);
    });
}

}  // namespace LevelSelectRewards
