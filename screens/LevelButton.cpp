/*
 * Gives one cup its resting look and animates the change from one look to the next. SetLevelIndex
 * picks the label and picture, then SetAsLocked or SetAsUnlocked switches the padlock, stamp,
 * label and glow. After a win, PlayCompleteAnimation takes the current look off the won cup and
 * PlayUnlockAnimation gives it to the next one. Update moves the glow and glint only while `shine`
 * is active, so switching that object also starts and stops the motion. The tween callbacks hold
 * Refs, because a button can be destroyed while its animation runs.
 */
#include "screens/LevelButton.hpp"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "career/GrandPrix.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"
#include "screens/CustomButton.hpp"
#include "audio/SoundManager.hpp"
#include "track/EnvironmentDecider.hpp"

namespace {

constexpr std::string_view OWNER = "LevelButton";

// Radians per second for the sine in Update: a full pulse takes 2π / 2.4, about 2.6 seconds, and
// the scale swings between 0.94 and 1.06.
constexpr float SHINE_PULSE_PER_SECOND = 2.4f;
constexpr float SHINE_PULSE = 0.06f;
// The glint crosses the cup, then rests off it until the next pass.
constexpr float GLINT_PERIOD_SECONDS = 2.6f;
constexpr float GLINT_PASS_SECONDS = 0.7f;

void Show(const Ref<GameObject>& object, std::string_view field, bool isShown) {
    if (GameObject* target = Wiring::Required(object, OWNER, field)) target->SetActive(isShown);
}

// For a component field: it switches the whole object the component sits on.
template <class T>
void Show(const Ref<T>& component, std::string_view field, bool isShown) {
    if (T* target = Wiring::Required(component, OWNER, field)) target->Object().SetActive(isShown);
}

void SetAlpha(Image& image, float alpha) { image.color.a = alpha; }

}  // namespace

void LevelButton::Awake() {
    if (Button* button = Wiring::Required(actualButton, OWNER, "actualButton")) button->interactable = false;
}

void LevelButton::Update() {
    GameObject* glow = Wiring::Required(shine, OWNER, "shine");
    // The clock stands still while the glow is hidden, so the pulse goes on from where it stopped.
    if (!glow || !glow->ActiveInHierarchy()) return;
    shineClock += GetTime().deltaTime;
    const float pulse = 1 + SHINE_PULSE * std::sin(shineClock * SHINE_PULSE_PER_SECOND);
    glow->GetTransform().localScale = {pulse, pulse, 1};
    GameObject* clip = Wiring::Required(mask, OWNER, "mask");
    // The glint is taken to be the mask's first child; without one the glow still pulses.
    GameObject* glint = clip && clip->ChildCount() > 0 ? &clip->Child(0) : nullptr;
    auto* glintRect = glint ? glint->GetComponent<RectTransform>() : nullptr;
    auto* clipRect = clip ? clip->GetComponent<RectTransform>() : nullptr;
    if (!glintRect || !clipRect) return;
    // Below 1 the glint is crossing, above it rests. At 3.0 seconds the remainder is 0.4, so
    // `pass` is about 0.57, a little past the middle.
    const float pass = std::fmod(shineClock, GLINT_PERIOD_SECONDS) / GLINT_PASS_SECONDS;
    // Both widths together, so that the sweep starts and ends with the glint just outside the clip
    // when both are centred. A clip of 100 and a glint of 20 give a path from -60 to 60, then a
    // rest at -120.
    const float width = clipRect->sizeDelta.x + glintRect->sizeDelta.x;
    glintRect->anchoredPosition.x = pass < 1 ? -width * 0.5f + pass * width : -width;
}

void LevelButton::SetLevelIndex(int index) {
    levelIndex = index;
    const bool isFinals = GrandPrix::IsFinals(index);
    if (Text* label = Wiring::Required(text, OWNER, "text")) {
        label->text = isFinals ? Translations::Get("FINALS")
                               : Translations::Get("RACE") + " " + std::to_string(index % GrandPrix::TRACKS);
    }
    if (!isFinals && index % GrandPrix::TRACKS == 2) {
        // Subtracted from the position the button already has, so the caller must place it first
        // and call this once for each placing; a second call would lower it again.
        if (auto* rect = Object().GetComponent<RectTransform>()) rect->anchoredPosition.y -= SECOND_RACE_DROP;
    }
    Show(flagImage, "flagImage", isFinals);
    if (Image* cup = Wiring::Required(cupImage, OWNER, "cupImage")) cup->sprite = sprites[static_cast<size_t>(EnvironmentDecider::GetEnvType(index))];
}

void LevelButton::SetAsLocked() {
    Show(lockImage, "lockImage", true);
    if (Image* padlock = Wiring::Required(lockImage, OWNER, "lockImage")) {
        // PlayUnlockAnimation leaves the padlock transparent and at double size; both are put back
        // here, or a cup locked again would show none.
        SetAlpha(*padlock, 1);
        padlock->Object().GetTransform().localScale = {1, 1, 1};
    }
    Show(completeStamp, "completeStamp", false);
    Show(text, "text", true);
    SetCurrentLook(false);
}

// The current cup is lit and unstamped; a won one is stamped and dimmed like a locked cup, only
// without the padlock.
void LevelButton::SetAsUnlocked(bool currentLevel) {
    Show(lockImage, "lockImage", false);
    // A won cup keeps its label beside the stamp, so the map still says which race it was.
    Show(text, "text", true);
    Show(completeStamp, "completeStamp", !currentLevel);
    SetCurrentLook(currentLevel);
}

void LevelButton::SetCupLit(bool isLit) const {
    Image* cup = Wiring::Required(cupImage, OWNER, "cupImage");
    if (!cup) return;
    cup->material = isLit ? ImageMaterial::Normal : ImageMaterial::Grey;
    cup->color = isLit ? unlockColor : lockColor;
}

void LevelButton::SetCurrentLook(bool isCurrent) const {
    SetCupLit(isCurrent);
    Show(mask, "mask", isCurrent);
    Show(shine, "shine", isCurrent);
}

// The won cup keeps its current look until the stamp has landed; only the tween's end dims it and
// stops the glow.
void LevelButton::PlayCompleteAnimation() {
    Image* stamp = Wiring::Required(completeStamp, OWNER, "completeStamp");
    if (!stamp) return;
    stamp->Object().SetActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->OnUiStamp();
    Ref<Image> stampRef(stamp);
    Tweens::Float(stamp->Object(), "StampIn", 0, 1, STAMP_SECONDS, Ease::CircIn,
                  [stampRef](float progress) {
                      if (Image* image = stampRef.Get()) {
                          // Shrinks onto the cup: 1.75 at the start, 1.375 halfway, 1 at the end,
                          // while the stamp fades in.
                          const float scale = STAMP_START_SCALE + (1 - STAMP_START_SCALE) * progress;
                          image->Object().GetTransform().localScale = {scale, scale, 1};
                          SetAlpha(*image, progress);
                      }
                  })
        .OnComplete([self = Ref<LevelButton>(this)] {
            if (LevelButton* button = self.Get()) button->SetCurrentLook(false);
        });
}

// Two tweens in a row: the padlock swells and fades, then its end starts the cup's lighting.
// Without a padlock neither runs and the cup stays dimmed.
void LevelButton::PlayUnlockAnimation() {
    Image* padlock = Wiring::Required(lockImage, OWNER, "lockImage");
    if (Image* cup = Wiring::Required(cupImage, OWNER, "cupImage")) cup->color = lockColor;
    if (!padlock) return;
    padlock->Object().SetActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->OnUnlockLevel();
    Ref<Image> padlockRef(padlock);
    Tweens::Float(padlock->Object(), "PadlockOpen", 0, 1, PADLOCK_SECONDS, Ease::QuadIn,
                  [padlockRef](float progress) {
                      if (Image* image = padlockRef.Get()) {
                          const float scale = 1 + progress;
                          image->Object().GetTransform().localScale = {scale, scale, 1};
                          SetAlpha(*image, 1 - progress);
                      }
                  })
        .OnComplete([self = Ref<LevelButton>(this)] {
            LevelButton* button = self.Get();
            if (!button) return;
            Show(button->lockImage, "lockImage", false);
            Image* cup = Wiring::Required(button->cupImage, OWNER, "cupImage");
            if (!cup) return;
            // The tint starts at three quarters opacity, not from the locked colour, so the cup
            // appears at once and then firms up.
            Tweens::Colour(cup->Object(), "CupLight", unlockColor.WithAlpha(CUP_FADE_START_ALPHA), unlockColor,
                           CUP_FADE_SECONDS, Ease::Linear, [self](Color color) {
                               LevelButton* lit = self.Get();
                               Image* litCup = lit ? Wiring::Required(lit->cupImage, OWNER, "cupImage") : nullptr;
                               if (!litCup) return;
                               // Set from within the tween, so the grey material, the mask and the
                               // shine all change on its first step and not while the padlock is
                               // still opening. Later steps repeat the same values.
                               litCup->material = ImageMaterial::Normal;
                               litCup->color = color;
                               Show(lit->mask, "mask", true);
                               Show(lit->shine, "shine", true);
                           });
        });
}

void LevelButton::SetTimeTrial(bool isOffered, std::optional<double> bestSeconds) {
    Show(trialButton, "trialButton", isOffered);
    Show(bestTime, "bestTime", isOffered && bestSeconds);
    // The text is written whenever a time is given, even if the label was just hidden because no
    // trial is offered.
    if (Text* label = Wiring::Required(bestTime, OWNER, "bestTime"); label && bestSeconds) label->text = BestTimeText(*bestSeconds);
}

std::string LevelButton::BestTimeText(double seconds) {
    // Two decimals with a point in every language: 41.234 becomes "41.23" before the translation
    // wraps it.
    return Translations::Format("BEST_TIME", fmt::format("{:.2f}", seconds));
}
