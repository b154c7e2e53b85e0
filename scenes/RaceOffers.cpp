/*
 * Makes the scene's ad service and then three loot popups on one canvas, and stores each popup's
 * screen component in the UIController, where the race HUD can reach it.
 */
#include "scenes/RaceOffers.hpp"

#include "engine/core/GameObject.hpp"
#include "hud/UIController.hpp"
#include "scenes/LootScreens.hpp"
#include "scenes/SceneAds.hpp"
#include "scenes/SceneKit.hpp"
#include "screens/BoxVideoRewardScreen.hpp"
#include "screens/RewardScreen.hpp"
#include "screens/VideoRewardScreen.hpp"

namespace RaceOffers {

namespace {

// Over the results (20) and the video offer (30).
constexpr int LOOT_SORTING_ORDER = 40;

// The component goes on the popup's root before BuildLootPopup runs, because that call takes the
// screen together with the root. `kind` has to match the Screen type.
template <class Screen>
Screen& AddScreen(GameObject& canvas, const char* name, LootScreens::Kind kind) {
    GameObject& popup = LootScreens::MakePopupRoot(canvas, name);
    auto& screen = popup.AddComponent<Screen>();
    LootScreens::BuildLootPopup(popup, screen, kind);
    return screen;
}

}  // namespace

void Build(Scene& scene, UIController& ui) {
    SceneAds::MakeAdService(scene);
    GameObject& canvas = SceneKit::MakeCanvas(scene, "LootCanvas", LOOT_SORTING_ORDER);
    ui.rewardScreen = AddScreen<RewardScreen>(canvas, "RewardScreen", LootScreens::Kind::Reward);
    ui.videoRewardScreen = AddScreen<VideoRewardScreen>(canvas, "VideoRewardScreen", LootScreens::Kind::Video);
    ui.boxVideoRewardScreen = AddScreen<BoxVideoRewardScreen>(canvas, "BoxVideoRewardScreen", LootScreens::Kind::BoxVideo);
}

}  // namespace RaceOffers
