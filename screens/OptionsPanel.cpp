#include "screens/OptionsPanel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "screens/AndroidBackButton.hpp"
#include "screens/PlayerSettings.hpp"
#include "screens/PopupPattern.hpp"

namespace {

Event<>* BackButton() {
    AndroidBackButton* button = AndroidBackButton::Instance();
    return button ? &button->OnAndroidBackbutton : nullptr;
}

void Light(const std::vector<Ref<Image>>& steps, int lit, const Sprite& on, const Sprite& off, Color onColour) {
    for (size_t i = 0; i < steps.size(); ++i) {
        Image* step = steps[i].Get();
        if (!step) continue;
        const bool isLit = static_cast<int>(i) < lit;
        step->sprite = isLit ? on : off;
        step->color = isLit ? onColour : Color::White();
    }
}

}  // namespace

void OptionsPanel::OnEnable() { ShowValues(); }

void OptionsPanel::OnDestroy() {
    if (Event<>* back = BackButton()) back->Remove(*this, &OptionsPanel::Close);
}

void OptionsPanel::Show() {
    if (isOpen) return;
    isOpen = true;
    if (Event<>* back = BackButton()) {
        back->Remove(*this, &OptionsPanel::Close);
        back->Add(*this, &OptionsPanel::Close);
    }
    PopupPattern::Open(Object(), boxTransition, overlayTransition);
    ShowValues();
    onShown();
}

void OptionsPanel::Close() {
    if (!isOpen) return;
    isOpen = false;
    if (Event<>* back = BackButton()) back->Remove(*this, &OptionsPanel::Close);
    Ref<OptionsPanel> self(this);
    PopupPattern::Close(Object(), boxTransition, overlayTransition, [self] { return self && !self->isOpen; });
    onClosed();
}

void OptionsPanel::MusicDown() {
    PlayerSettings::SetMusicVolumeSteps(PlayerSettings::MusicVolumeSteps() - 1);
    ShowValues();
}

void OptionsPanel::MusicUp() {
    PlayerSettings::SetMusicVolumeSteps(PlayerSettings::MusicVolumeSteps() + 1);
    ShowValues();
}

void OptionsPanel::EffectsDown() {
    PlayerSettings::SetEffectsVolumeSteps(PlayerSettings::EffectsVolumeSteps() - 1);
    ShowValues();
}

void OptionsPanel::EffectsUp() {
    PlayerSettings::SetEffectsVolumeSteps(PlayerSettings::EffectsVolumeSteps() + 1);
    ShowValues();
}

void OptionsPanel::ToggleReducedMotion() {
    PlayerSettings::SetReducedMotion(!PlayerSettings::IsReducedMotion());
    ShowValues();
}

void OptionsPanel::ShowValues() {
    Light(musicSteps, PlayerSettings::MusicVolumeSteps(), litStep, unlitStep, litColour);
    Light(effectsSteps, PlayerSettings::EffectsVolumeSteps(), litStep, unlitStep, litColour);
    if (Image* badge = reducedMotionBadge.Get()) badge->sprite = PlayerSettings::IsReducedMotion() ? onSprite : offSprite;
}
