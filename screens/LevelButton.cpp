#include "screens/LevelButton.hpp"

#include <cmath>
#include <string>

#include "career/GrandPrix.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "audio/SoundManager.hpp"
#include "track/EnvironmentDecider.hpp"

namespace {

constexpr float SHINE_PULSE_PER_SECOND = 2.4f;
constexpr float SHINE_PULSE = 0.06f;
// The glint crosses the cup, then rests off it until the next pass.
constexpr float GLINT_PERIOD_SECONDS = 2.6f;
constexpr float GLINT_PASS_SECONDS = 0.7f;

void Show(const Ref<GameObject>& object, bool isShown) {
    if (GameObject* target = object.Get()) target->SetActive(isShown);
}

template <class T>
void Show(const Ref<T>& component, bool isShown) {
    if (T* target = component.Get()) target->Object().SetActive(isShown);
}

void SetAlpha(Image& image, float alpha) { image.color.a = alpha; }

}  // namespace

void LevelButton::Awake() {
    if (Button* button = actualButton.Get()) button->interactable = false;
}

void LevelButton::Update() {
    GameObject* glow = shine.Get();
    if (!glow || !glow->ActiveInHierarchy()) return;
    shineClock += GetTime().deltaTime;
    const float pulse = 1 + SHINE_PULSE * std::sin(shineClock * SHINE_PULSE_PER_SECOND);
    glow->GetTransform().localScale = {pulse, pulse, 1};
    GameObject* clip = mask.Get();
    GameObject* glint = clip && clip->ChildCount() > 0 ? &clip->Child(0) : nullptr;
    auto* glintRect = glint ? glint->GetComponent<RectTransform>() : nullptr;
    auto* clipRect = clip ? clip->GetComponent<RectTransform>() : nullptr;
    if (!glintRect || !clipRect) return;
    const float pass = std::fmod(shineClock, GLINT_PERIOD_SECONDS) / GLINT_PASS_SECONDS;
    const float width = clipRect->sizeDelta.x + glintRect->sizeDelta.x;
    glintRect->anchoredPosition.x = pass < 1 ? -width * 0.5f + pass * width : -width;
}

void LevelButton::SetLevelIndex(int index) {
    levelIndex = index;
    const bool isFinals = GrandPrix::IsFinals(index);
    if (Text* label = text.Get()) {
        label->text = isFinals ? Translations::Get("FINALS")
                               : Translations::Get("RACE") + " " + std::to_string(index % GrandPrix::TRACKS);
    }
    if (!isFinals && index % GrandPrix::TRACKS == 2) {
        if (auto* rect = Object().GetComponent<RectTransform>()) rect->anchoredPosition.y -= SECOND_RACE_DROP;
    }
    Show(flagImage, isFinals);
    if (Image* cup = cupImage.Get()) cup->sprite = sprites[static_cast<size_t>(EnvironmentDecider::GetEnvType(index))];
}

void LevelButton::SetAsLocked() {
    Show(lockImage, true);
    if (Image* padlock = lockImage.Get()) {
        SetAlpha(*padlock, 1);
        padlock->Object().GetTransform().localScale = {1, 1, 1};
    }
    Show(completeStamp, false);
    Show(text, true);
    SetCurrentLook(false);
}

void LevelButton::SetAsUnlocked(bool currentLevel) {
    Show(lockImage, false);
    // A won cup keeps its label beside the stamp, so the map still says which race it was.
    Show(text, true);
    Show(completeStamp, !currentLevel);
    SetCurrentLook(currentLevel);
}

void LevelButton::SetCupLit(bool isLit) const {
    Image* cup = cupImage.Get();
    if (!cup) return;
    cup->material = isLit ? ImageMaterial::Normal : ImageMaterial::Grey;
    cup->color = isLit ? unlockColor : lockColor;
}

void LevelButton::SetCurrentLook(bool isCurrent) const {
    SetCupLit(isCurrent);
    Show(mask, isCurrent);
    Show(shine, isCurrent);
}

void LevelButton::PlayCompleteAnimation() {
    Image* stamp = completeStamp.Get();
    if (!stamp) return;
    stamp->Object().SetActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->OnUiStamp();
    Ref<Image> stampRef(stamp);
    Tweens::Float(stamp->Object(), "StampIn", 0, 1, STAMP_SECONDS, Ease::CircIn,
                  [stampRef](float progress) {
                      if (Image* image = stampRef.Get()) {
                          const float scale = STAMP_START_SCALE + (1 - STAMP_START_SCALE) * progress;
                          image->Object().GetTransform().localScale = {scale, scale, 1};
                          SetAlpha(*image, progress);
                      }
                  })
        .OnComplete([self = Ref<LevelButton>(this)] {
            if (LevelButton* button = self.Get()) button->SetCurrentLook(false);
        });
}

void LevelButton::PlayUnlockAnimation() {
    Image* padlock = lockImage.Get();
    if (Image* cup = cupImage.Get()) cup->color = lockColor;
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
            Show(button->lockImage, false);
            Image* cup = button->cupImage.Get();
            if (!cup) return;
            Tweens::Colour(cup->Object(), "CupLight", unlockColor.WithAlpha(CUP_FADE_START_ALPHA), unlockColor,
                           CUP_FADE_SECONDS, Ease::Linear, [self](Color color) {
                               LevelButton* lit = self.Get();
                               Image* litCup = lit ? lit->cupImage.Get() : nullptr;
                               if (!litCup) return;
                               litCup->material = ImageMaterial::Normal;
                               litCup->color = color;
                               Show(lit->mask, true);
                               Show(lit->shine, true);
                           });
        });
}
