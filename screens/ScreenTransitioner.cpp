/*
 * Moves one canvas between two resting views, the map and the garage. A transition checks that it
 * may start, sets off the slide and swaps the buttons; those shown locked are unlocked when the
 * slide's tween completes. No flag stores the current view: the select button's active state is
 * read for it, so the view counts as changed from the start of a slide. Between slides LateUpdate
 * keeps the hidden side one canvas height away as the window is resized.
 */
#include "screens/ScreenTransitioner.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/core/Wiring.hpp"
#include "screens/BikeSelection.hpp"
#include "screens/BikeUpgrader.hpp"
#include "screens/CCUpgradeScreen.hpp"
#include "screens/CustomButton.hpp"
#include "screens/RarityFlag.hpp"
#include "base/UITransitions.hpp"

namespace {

constexpr std::string_view OWNER = "ScreenTransitioner";

constexpr const char* SLIDE_TWEEN = "ScreenSlide";

void Show(const Ref<CustomButton>& button, std::string_view field, bool isShown, bool isInteractable) {
    CustomButton* shown = Wiring::Required(button, OWNER, field);
    if (!shown) return;
    shown->Object().SetActive(isShown);
    shown->interactable = isInteractable;
    if (!isShown) return;
    if (auto* transition = shown->Object().GetComponent<UITransitions>()) transition->ScaleIn();
}

}  // namespace

void ScreenTransitioner::Start() {
    if (RarityFlag* flag = Wiring::Required(rarityFlag, OWNER, "rarityFlag")) flag->ToggleText(false);
}

void ScreenTransitioner::LateUpdate() {
    // A slide takes its distance as a copy at its start, so a resize during it is made good here
    // once it has ended.
    if (IsSliding()) return;
    const Canvas* canvas = Object().GetComponent<Canvas>();
    if (!canvas) return;
    const float height = canvas->Rect().height;
    const float change = height - scrollDistance.y;
    // Smaller changes leave scrollDistance as it was, so they add up until they reach half a unit.
    // From 720 to 900 the change is 180: topGroup goes up 180 in the garage view, or bottomGroup
    // down 180 on the map.
    if (std::fabs(change) < 0.5f) return;
    // The view at rest moves by the change: the map's elements sit one distance up in the garage,
    // the garage one distance down on the map.
    if (IsShowingBikeSelect()) {
        for (const Ref<RectTransform>& rect : topGroup) {
            if (RectTransform* moved = rect.Get()) moved->anchoredPosition.y += change;
        }
    } else if (RectTransform* bottom = Wiring::Required(bottomGroup, OWNER, "bottomGroup")) {
        bottom->anchoredPosition.y -= change;
    }
    scrollDistance.y = height;
}

bool ScreenTransitioner::IsShowingBikeSelect() const { return selectButton && selectButton->Object().ActiveSelf(); }

bool ScreenTransitioner::IsPopupOpen() const {
    return (ccUpgradeScreen && ccUpgradeScreen->IsOpen()) || (bikeSelection && bikeSelection->IsTryItPopupOpen());
}

bool ScreenTransitioner::IsSliding() const { return Tweens::IsRunning(Object(), SLIDE_TWEEN); }

float ScreenTransitioner::NewestRowScroll() const {
    const BikeSelection* selection = Wiring::Required(bikeSelection, OWNER, "bikeSelection");
    const GridLayoutGroup* layout = Wiring::Required(bikeSelectionLayout, OWNER, "bikeSelectionLayout");
    if (!selection || !layout || selection->IsNewIndex() < 0) return 0;
    // Whole-number division gives the row: index 7 is 7 / 3 = 2, and cells 200 high with a spacing
    // of 20 then make a scroll of 440.
    const float row = static_cast<float>(selection->IsNewIndex() / GRID_COLUMNS);
    float scroll = row * (layout->cellSize.y + layout->spacing.y);
    // No further than the grid's last row at the bottom of the view.
    const RectTransform* content = Wiring::Required(bikeSelectionContent, OWNER, "bikeSelectionContent");
    const RectTransform* view = bikeSelectionView ? bikeSelectionView->Object().GetComponent<RectTransform>() : nullptr;
    // With content 900 high and a view of 600, that 440 is cut to 300; content shorter than the
    // view gives 0 through the inner max.
    if (content && view) scroll = std::min(scroll, std::max(0.f, content->sizeDelta.y - view->LocalRect().height));
    return scroll;
}

// Each slide moves the elements from where they are when it starts; `direction` 1 goes to the
// garage, -1 back to the map.
void ScreenTransitioner::Slide(float direction) {
    topStart.clear();
    // An empty Ref still gets an entry, as topStart is read by topGroup's index during the slide;
    // topGroup must not grow until the slide ends.
    for (const Ref<RectTransform>& rect : topGroup) topStart.push_back(rect ? rect->anchoredPosition : Vec2{});
    if (RectTransform* bottom = Wiring::Required(bottomGroup, OWNER, "bottomGroup")) bottomStart = bottom->anchoredPosition;
    const Vec2 move = scrollDistance * direction;
    const float gridScroll = direction > 0 ? NewestRowScroll() : 0;
    const Vec2 gridStart = bikeSelectionContent ? bikeSelectionContent->anchoredPosition : Vec2{};
    Ref<ScreenTransitioner> self(*this);
    // An exponential ease-out has covered about 97% of the way after half of the second, some 698
    // of 720 units, so the view looks settled well before IsSliding turns false and the buttons
    // unlock.
    TweenHandle slide = Tweens::Float(Object(), SLIDE_TWEEN, 0, 1, SLIDE_SECONDS, Ease::ExpoOut,
                                      [self, move, gridScroll, gridStart, direction](float e) {
        ScreenTransitioner* transitioner = self.Get();
        if (!transitioner) return;
        for (std::size_t i = 0; i < transitioner->topGroup.size(); ++i) {
            if (RectTransform* rect = transitioner->topGroup[i].Get()) rect->anchoredPosition = transitioner->topStart[i] + move * e;
        }
        if (RectTransform* bottom = Wiring::Required(transitioner->bottomGroup, OWNER, "bottomGroup")) bottom->anchoredPosition = transitioner->bottomStart + move * e;
        RectTransform* content = Wiring::Required(transitioner->bikeSelectionContent, OWNER, "bikeSelectionContent");
        // Scrolls from y 0, where the way back leaves the grid, and keeps the x it had; with no
        // new bike gridScroll is 0 and the grid stays put.
        if (content && direction > 0 && gridScroll > 0) content->anchoredPosition = {gridStart.x, e * gridScroll};
    });
    if (direction > 0) {
        slide.OnComplete([self] {
            if (ScreenTransitioner* transitioner = self.Get(); transitioner && transitioner->selectButton) {
                transitioner->selectButton->interactable = true;
                if (transitioner->backButton) transitioner->backButton->interactable = true;
            }
        });
    } else {
        slide.OnComplete([self] {
            ScreenTransitioner* transitioner = self.Get();
            if (!transitioner) return;
            // Reset only now, when the garage has left the view, so the jump to the top is not
            // seen.
            if (RectTransform* content = Wiring::Required(transitioner->bikeSelectionContent, OWNER, "bikeSelectionContent")) content->anchoredPosition = {0, 0};
            if (transitioner->customizeButton) transitioner->customizeButton->interactable = true;
        });
    }
}

bool ScreenTransitioner::TransitionToBikeSelect() {
    if (IsShowingBikeSelect() || IsSliding()) return false;
    if (RarityFlag* flag = Wiring::Required(rarityFlag, OWNER, "rarityFlag")) flag->ToggleText(true);
    if (BikeSelection* selection = Wiring::Required(bikeSelection, OWNER, "bikeSelection")) selection->ShowRiddenBike();
    Slide(1);
    if (BikeUpgrader* upgrader = Wiring::Required(bikeUpgrader, OWNER, "bikeUpgrader")) {
        upgrader->TweenStatBars({-statBarsDistance, 0, 0}, SLIDE_SECONDS, Ease::ExpoOut);
    }
    Show(customizeButton, "customizeButton", false, false);
    Show(raceButton, "raceButton", false, true);
    // From here IsShowingBikeSelect is true though the slide has just begun; IsSliding is what
    // holds off a transition back.
    Show(selectButton, "selectButton", true, false);
    Show(backButton, "backButton", true, false);
    return true;
}

bool ScreenTransitioner::TransitionToLevelSelect() {
    if (!IsShowingBikeSelect() || IsSliding() || IsPopupOpen()) return false;
    if (RarityFlag* flag = Wiring::Required(rarityFlag, OWNER, "rarityFlag")) flag->ToggleText(false);
    Slide(-1);
    if (BikeUpgrader* upgrader = Wiring::Required(bikeUpgrader, OWNER, "bikeUpgrader")) {
        upgrader->TweenStatBars({statBarsDistance, 0, 0}, BARS_OUT_SECONDS, Ease::ExpoOut, {}, BARS_OUT_STAGGER);
    }
    Show(selectButton, "selectButton", false, false);
    Show(backButton, "backButton", false, false);
    // The race button accepts presses at once; customizeButton stays locked until the slide
    // completes.
    Show(raceButton, "raceButton", true, true);
    Show(customizeButton, "customizeButton", true, false);
    return true;
}
