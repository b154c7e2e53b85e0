/*
 * Runs the offer to raise the bike's engine class, from the stamp coming down to the bars
 * brightening again. A stat purchase leads through OnStatBuy to ShowUpgradeButton; a press on the
 * button goes to TryToUpgrade, where the shop decides, and on success to UpgradeToNextLevel, which
 * opens the celebration screen. Closing that screen calls HideUpgradeButton, which clears the
 * offer away. The member upgradeLevel is a copy of the saved level, taken in Start and again after
 * a raise; the class label, the block sum and the choice of stamp are worked out from it.
 */
#include "screens/BikeUpgrader.hpp"

#include <string>

#include "audio/SoundManager.hpp"
#include "career/BikeUpgradeDataHelperMethods.hpp"
#include "career/CCUtil.hpp"
#include "career/LevelController.hpp"
#include "career/SaveSystem.hpp"
#include "career/ShopSettings.hpp"
#include "career/UpgradeShop.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"
#include "screens/CCUpgradeScreen.hpp"
#include "screens/CoinShortHint.hpp"
#include "screens/CustomButton.hpp"
#include "screens/Statbar.hpp"

namespace {

constexpr std::string_view OWNER = "BikeUpgrader";

// An object without a CanvasGroup keeps its look, so a stamp or button may lack one.
void SetGroupAlpha(GameObject& object, float alpha) {
    if (auto* group = object.GetComponent<CanvasGroup>()) group->alpha = alpha;
}

}  // namespace

// Hides the button first and brings the offer back only if the saved state already calls for it,
// in its finished look and without sound.
void BikeUpgrader::Start() {
    upgradeLevel = SaveSystem::Instance().GetState().BIKE_UPGRADE_LEVEL;
    if (CustomButton* button = Wiring::Required(upgradeButton, OWNER, "upgradeButton")) button->Object().SetActive(false);
    RefreshUpgradeLevel();
    if (CheckForBikeUpgradeAvailable()) ShowUpgradeButton(false);
    for (const Ref<Statbar>& bar : statbars) {
        if (Statbar* statbar = bar.Get()) statbar->OnBuy.Add(*this, &BikeUpgrader::OnStatBuy);
    }
    if (CustomButton* button = Wiring::Required(upgradeButton, OWNER, "upgradeButton")) button->onClick.Add(*this, &BikeUpgrader::TryToUpgrade);
}

// OnClose is released here too: that subscription lasts from a raise until the celebration closes,
// and this component may be destroyed in between.
void BikeUpgrader::OnDestroy() {
    for (const Ref<Statbar>& bar : statbars) {
        if (Statbar* statbar = bar.Get()) statbar->OnBuy.Remove(*this, &BikeUpgrader::OnStatBuy);
    }
    if (CustomButton* button = upgradeButton.Get()) button->onClick.Remove(*this, &BikeUpgrader::TryToUpgrade);
    if (CCUpgradeScreen* screen = upgradeScreen.Get()) screen->OnClose.Remove(*this, &BikeUpgrader::HideUpgradeButton);
}

// Counts for the class in the cached upgradeLevel, so after a raise the sum refers to the new
// class once UpgradeToNextLevel has refreshed that copy.
int BikeUpgrader::GetUpgradeSum() const {
    int sum = 0;
    for (SaveState::Keys stat : SaveState::ALL_KEYS) {
        sum += BikeUpgradeDataHelperMethods::BlocksBought(SaveSystem::Instance().GetState(), stat, upgradeLevel);
    }
    return sum;
}

// True for a fully upgraded bike as well, so that ShowUpgradeButton gets to put up the maxed
// stamp.
bool BikeUpgrader::CheckForBikeUpgradeAvailable() const {
    const SaveState& state = SaveSystem::Instance().GetState();
    return UpgradeShop::IsClassRaiseOffered(state) || UpgradeShop::IsFullyUpgraded(state);
}

// Stays true while the offer fades out, because HideUpgradeButton deactivates the button only at
// the end of its tween.
bool BikeUpgrader::IsOfferShown() const { return upgradeButton && upgradeButton->Object().ActiveSelf(); }

void BikeUpgrader::OnStatBuy() {
    if (CheckForBikeUpgradeAvailable()) ShowUpgradeButton(true);
}

void BikeUpgrader::RefreshUpgradeLevel() {
    if (Text* label = Wiring::Required(bikeUpgradeLevelText, OWNER, "bikeUpgradeLevelText")) label->text = CCUtil::ConvertUpgradeLevelToCC(upgradeLevel);
}

void BikeUpgrader::ShowUpgradeButton(bool playAnimations) {
    if (Text* price = Wiring::Required(upgradeButtonCoinText, OWNER, "upgradeButtonCoinText")) price->text = std::to_string(UpgradeShop::ClassRaisePrice(SaveSystem::Instance().GetState()));
    GameObject* shownStamp = nullptr;
    // Levels count from 0: with 5 levels in total, level 3 still gets the button (4 < 5), while
    // level 4 is the top and gets none.
    if (upgradeLevel + 1 < ShopSettings::TotalUpgradeLevels()) {
        if (CustomButton* button = Wiring::Required(upgradeButton, OWNER, "upgradeButton")) {
            button->Object().SetActive(true);
            SetGroupAlpha(button->Object(), 1);
            button->Object().GetTransform().localScale = {1, 1, 1};
        }
        shownStamp = Wiring::Required(stamp, OWNER, "stamp");
    } else {
        // The top class: the maxed stamp takes the stamp's place for good.
        isMaxed = true;
        // On a repeated call `stamp` is already the maxed one; it is switched off here and on
        // again below.
        if (GameObject* offerStamp = Wiring::Required(stamp, OWNER, "stamp")) offerStamp->SetActive(false);
        stamp = fullyMaxedStamp;
        shownStamp = Wiring::Required(fullyMaxedStamp, OWNER, "fullyMaxedStamp");
    }
    // With no stamp to show, the bars keep their brightness and no sound plays.
    if (!shownStamp) return;
    shownStamp->SetActive(true);
    CanvasGroup* bars = Wiring::Required(statCanvasGroup, OWNER, "statCanvasGroup");
    if (!playAnimations) {
        shownStamp->GetTransform().localScale = {1, 1, 1};
        SetGroupAlpha(*shownStamp, 1);
        if (bars) bars->alpha = DIMMED_ALPHA;
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->OnUiStamp();
    ShowStampAnimated(*shownStamp);
    if (bars) {
        Ref<CanvasGroup> group(*bars);
        Tweens::Float(Object(), "StatBarsDim", 1, DIMMED_ALPHA, STAMP_SECONDS, Ease::Linear, [group](float alpha) {
            if (CanvasGroup* dimmed = group.Get()) dimmed->alpha = alpha;
        }).Unscaled();
    }
}

// Shrinks the stamp onto its place while it fades in. Scale and alpha are set before the tween
// starts, so the stamp is not seen at full size first.
void BikeUpgrader::ShowStampAnimated(GameObject& shownStamp) {
    shownStamp.GetTransform().localScale = {STAMP_START_SCALE, STAMP_START_SCALE, 1};
    SetGroupAlpha(shownStamp, 0);
    // The tween holds a Ref and asks it at each step, since the stamp can be destroyed before the
    // motion ends.
    Ref<GameObject> stamped(shownStamp);
    Tweens::Float(shownStamp, "StampIn", 0, 1, STAMP_SECONDS, Ease::CircIn, [stamped](float eased) {
        GameObject* object = stamped.Get();
        if (!object) return;
        // Runs from 1.5 down to 1: at eased 0.5 the scale is 1.5 - 0.5 x 0.5 = 1.25, with alpha
        // 0.5.
        const float scale = STAMP_START_SCALE + (1 - STAMP_START_SCALE) * eased;
        object->GetTransform().localScale = {scale, scale, 1};
        SetGroupAlpha(*object, eased);
    }).Unscaled();
}

void BikeUpgrader::TryToUpgrade() {
    const SaveState& state = SaveSystem::Instance().GetState();
    // Short means the raise is on offer and only the coins are lacking; a press refused for
    // another reason gives no hint.
    const bool isShort = UpgradeShop::IsClassRaiseOffered(state) && state.PLAYER_COINS < UpgradeShop::ClassRaisePrice(state);
    // The shop refuses a raise that is not offered (bars not full, or just raised by a press in
    // the same frame) and one the balance cannot pay.
    if (!UpgradeShop::TryRaiseClass()) {
        if (CoinShortHint* hint = Wiring::Required(shortHint, OWNER, "shortHint"); hint && isShort) hint->Flash();
        return;
    }
    if (LevelController* championship = LevelController::Instance()) championship->OnClassRaised();
    UpgradeToNextLevel();
    // Raised last, so listeners already read the new class from UpgradeLevel().
    OnBuy.Invoke();
}

// Expects the raise to be saved already, as it reads the new level back from the save.
void BikeUpgrader::UpgradeToNextLevel() {
    upgradeLevel = SaveSystem::Instance().GetState().BIKE_UPGRADE_LEVEL;
    RefreshUpgradeLevel();
    for (const Ref<Statbar>& bar : statbars) {
        if (Statbar* statbar = bar.Get()) statbar->OnNewUpgradeLevel();
    }
    // Blocks further presses until HideUpgradeButton has finished and enables the button again.
    if (CustomButton* button = Wiring::Required(upgradeButton, OWNER, "upgradeButton")) button->interactable = false;
    if (CCUpgradeScreen* screen = Wiring::Required(upgradeScreen, OWNER, "upgradeScreen")) {
        screen->Object().SetActive(true);
        screen->SetNewCCLevel(CCUtil::ConvertUpgradeLevelToCC(upgradeLevel));
        screen->SetUnlockedBikes(upgradeLevel);
        // Removing before adding keeps a single subscription, so one close hides the offer once.
        screen->OnClose.Remove(*this, &BikeUpgrader::HideUpgradeButton);
        screen->OnClose.Add(*this, &BikeUpgrader::HideUpgradeButton);
    } else {
        // Without a celebration screen no OnClose would come, and the offer would stay up with its
        // button disabled.
        HideUpgradeButton();
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->OnUpgradeCC();
}

// Grows and fades the stamp and button together, then resets both for the next offer. Called from
// OnClose or directly, so it drops its own subscription first.
void BikeUpgrader::HideUpgradeButton() {
    if (CCUpgradeScreen* screen = upgradeScreen.Get()) screen->OnClose.Remove(*this, &BikeUpgrader::HideUpgradeButton);
    // Copies of the Refs go into the tween, which keeps working on this stamp even if the member
    // is pointed at another one meanwhile.
    Ref<GameObject> stamped = stamp;
    Ref<CustomButton> button = upgradeButton;
    if (CustomButton* offer = button.Get()) offer->interactable = false;
    Tweens::Float(Object(), "HideUpgrade", 0, 1, HIDE_SECONDS, Ease::CircOut, [stamped, button](float eased) {
        // Runs from 1 up to 1.25: at eased 0.5 the scale is 1.125 and the alpha 0.5.
        const float scale = 1 + (HIDE_END_SCALE - 1) * eased;
        for (GameObject* object : {stamped.Get(), button ? &button->Object() : nullptr}) {
            if (!object) continue;
            object->GetTransform().localScale = {scale, scale, 1};
            SetGroupAlpha(*object, 1 - eased);
        }
    }).Unscaled().OnComplete([stamped, button] {
        for (GameObject* object : {stamped.Get(), button ? &button->Object() : nullptr}) {
            if (!object) continue;
            // Deactivated before scale and alpha return to 1, so the restored look does not flash
            // up.
            object->SetActive(false);
            object->GetTransform().localScale = {1, 1, 1};
            SetGroupAlpha(*object, 1);
        }
        if (CustomButton* offer = button.Get()) offer->interactable = true;
    });
    if (CanvasGroup* bars = Wiring::Required(statCanvasGroup, OWNER, "statCanvasGroup")) {
        Ref<CanvasGroup> group(*bars);
        Tweens::Float(Object(), "StatBarsDim", DIMMED_ALPHA, 1, UNDIM_SECONDS, Ease::Linear, [group](float alpha) {
            if (CanvasGroup* dimmed = group.Get()) dimmed->alpha = alpha;
        }).Unscaled();
    }
}

// Slides the bars by changing their anchored positions; the z of `distance` is ignored. A slot
// without a bar or RectTransform is skipped but keeps its index, so the delays of the others do
// not shift.
void BikeUpgrader::TweenStatBars(Vec3 distance, float duration, Easing scaleFunc, std::function<void()> OnComplete,
                                 float delay) {
    const std::size_t count = statbars.size();
    for (std::size_t i = 0; i < count; ++i) {
        Statbar* bar = statbars[i].Get();
        RectTransform* rect = bar ? bar->Object().GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        // Measured from the position at the time of the call: a second call during a slide starts
        // from wherever the bar has got to, not from its rest place.
        const Vec2 from = rect->anchoredPosition;
        const Vec2 to = from + Vec2{distance.x, distance.y};
        Ref<RectTransform> moved(*rect);
        // The index in the name gives each bar a tween of its own.
        TweenHandle tween = Tweens::Float(bar->Object(), "statbarTween" + std::to_string(i), 0, 1, duration, scaleFunc,
                                          [moved, from, to](float e) {
                                              if (RectTransform* r = moved.Get()) r->anchoredPosition = Math::Lerp(from, to, e);
                                          });
        // With a delay of 0.1 the first bar waits 0.1 s and the fourth 0.4 s.
        if (duration > 0) tween.Delay(static_cast<float>(i + 1) * delay);
        if (i + 1 == count && OnComplete) tween.OnComplete(OnComplete);
        // A move without duration is applied at once, so the bar stands at its target when the
        // call returns.
        if (duration <= 0) rect->anchoredPosition = to;
    }
}
