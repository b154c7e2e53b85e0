#include "screens/ScreenTransitioner.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "screens/BikeSelection.hpp"
#include "screens/BikeUpgrader.hpp"
#include "screens/CCUpgradeScreen.hpp"
#include "screens/CustomButton.hpp"
#include "screens/RarityFlag.hpp"
#include "base/UITransitions.hpp"

namespace {

constexpr const char* SLIDE_TWEEN = "ScreenSlide";

void Show(const Ref<CustomButton>& button, bool isShown, bool isInteractable) {
    CustomButton* shown = button.Get();
    if (!shown) return;
    shown->Object().SetActive(isShown);
    shown->interactable = isInteractable;
    if (!isShown) return;
    if (auto* transition = shown->Object().GetComponent<UITransitions>()) transition->ScaleIn();
}

}  // namespace

void ScreenTransitioner::Start() {
    if (RarityFlag* flag = rarityFlag.Get()) flag->ToggleText(false);
}

void ScreenTransitioner::LateUpdate() {
    if (IsSliding()) return;
    const Canvas* canvas = Object().GetComponent<Canvas>();
    if (!canvas) return;
    const float height = canvas->Rect().height;
    const float change = height - scrollDistance.y;
    if (std::fabs(change) < 0.5f) return;
    // The view at rest moves by the change: the map's elements sit one distance up in the garage,
    // the garage one distance down on the map.
    if (IsShowingBikeSelect()) {
        for (const Ref<RectTransform>& rect : topGroup) {
            if (RectTransform* moved = rect.Get()) moved->anchoredPosition.y += change;
        }
    } else if (RectTransform* bottom = bottomGroup.Get()) {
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
    const BikeSelection* selection = bikeSelection.Get();
    const GridLayoutGroup* layout = bikeSelectionLayout.Get();
    if (!selection || !layout || selection->IsNewIndex() < 0) return 0;
    const float row = static_cast<float>(selection->IsNewIndex() / GRID_COLUMNS);
    float scroll = row * (layout->cellSize.y + layout->spacing.y);
    // No further than the grid's last row at the bottom of the view.
    const RectTransform* content = bikeSelectionContent.Get();
    const RectTransform* view = bikeSelectionView ? bikeSelectionView->Object().GetComponent<RectTransform>() : nullptr;
    if (content && view) scroll = std::min(scroll, std::max(0.f, content->sizeDelta.y - view->LocalRect().height));
    return scroll;
}

// Each slide moves the elements from where they are when it starts; `direction` 1 goes to the
// garage, -1 back to the map.
void ScreenTransitioner::Slide(float direction) {
    topStart.clear();
    for (const Ref<RectTransform>& rect : topGroup) topStart.push_back(rect ? rect->anchoredPosition : Vec2{});
    if (RectTransform* bottom = bottomGroup.Get()) bottomStart = bottom->anchoredPosition;
    const Vec2 move = scrollDistance * direction;
    const float gridScroll = direction > 0 ? NewestRowScroll() : 0;
    const Vec2 gridStart = bikeSelectionContent ? bikeSelectionContent->anchoredPosition : Vec2{};
    Ref<ScreenTransitioner> self(*this);
    TweenHandle slide = Tweens::Float(Object(), SLIDE_TWEEN, 0, 1, SLIDE_SECONDS, Ease::ExpoOut,
                                      [self, move, gridScroll, gridStart, direction](float e) {
        ScreenTransitioner* transitioner = self.Get();
        if (!transitioner) return;
        for (std::size_t i = 0; i < transitioner->topGroup.size(); ++i) {
            if (RectTransform* rect = transitioner->topGroup[i].Get()) rect->anchoredPosition = transitioner->topStart[i] + move * e;
        }
        if (RectTransform* bottom = transitioner->bottomGroup.Get()) bottom->anchoredPosition = transitioner->bottomStart + move * e;
        RectTransform* content = transitioner->bikeSelectionContent.Get();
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
            if (RectTransform* content = transitioner->bikeSelectionContent.Get()) content->anchoredPosition = {0, 0};
            if (transitioner->customizeButton) transitioner->customizeButton->interactable = true;
        });
    }
}

bool ScreenTransitioner::TransitionToBikeSelect() {
    if (IsShowingBikeSelect() || IsSliding()) return false;
    if (RarityFlag* flag = rarityFlag.Get()) flag->ToggleText(true);
    if (BikeSelection* selection = bikeSelection.Get()) selection->ShowRiddenBike();
    Slide(1);
    if (BikeUpgrader* upgrader = bikeUpgrader.Get()) {
        upgrader->TweenStatBars({-statBarsDistance, 0, 0}, SLIDE_SECONDS, Ease::ExpoOut);
    }
    Show(customizeButton, false, false);
    Show(raceButton, false, true);
    Show(selectButton, true, false);
    Show(backButton, true, false);
    return true;
}

bool ScreenTransitioner::TransitionToLevelSelect() {
    if (!IsShowingBikeSelect() || IsSliding() || IsPopupOpen()) return false;
    if (RarityFlag* flag = rarityFlag.Get()) flag->ToggleText(false);
    Slide(-1);
    if (BikeUpgrader* upgrader = bikeUpgrader.Get()) {
        upgrader->TweenStatBars({statBarsDistance, 0, 0}, BARS_OUT_SECONDS, Ease::ExpoOut, {}, BARS_OUT_STAGGER);
    }
    Show(selectButton, false, false);
    Show(backButton, false, false);
    Show(raceButton, true, true);
    Show(customizeButton, true, false);
    return true;
}
