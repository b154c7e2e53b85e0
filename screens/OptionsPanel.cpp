/*
 * Drives a settings popup whose handlers write straight to PlayerSettings, after which ShowValues
 * redraws everything from there, so the panel keeps no copy of a setting. Show and Close keep
 * isOpen, the back-button subscription and the popup animation in step. Choosing a key is a mode
 * of its own: ChooseButtonKey sets isChoosingKey, Update then polls the input until an answer or a
 * cancel clears it, and Close is refused in between.
 */
#include "screens/OptionsPanel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/InputState.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"
#include "base/AndroidBackButton.hpp"
#include "base/PlayerSettings.hpp"
#include "screens/PopupPattern.hpp"

namespace {

constexpr std::string_view OWNER = "OptionsPanel";

// Null while there is no AndroidBackButton, so callers test the result before they subscribe or
// unsubscribe.
Event<>* BackButton() {
    AndroidBackButton* button = AndroidBackButton::Instance();
    return button ? &button->OnAndroidBackbutton : nullptr;
}

// With lit = 3, indices 0 to 2 are lit and the rest are not. Unlit steps are set back to white, or
// they would keep the tint from an earlier, louder value.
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
    // Close normally unsubscribes; this covers a panel destroyed while it is still open.
    if (Event<>* back = BackButton()) back->Remove(*this, &OptionsPanel::Close);
}

void OptionsPanel::Show() {
    if (isOpen) return;
    isOpen = true;
    if (Event<>* back = BackButton()) {
        // Removed before it is added, so that one press does not reach Close twice.
        back->Remove(*this, &OptionsPanel::Close);
        back->Add(*this, &OptionsPanel::Close);
    }
    PopupPattern::Open(Object(), boxTransition, overlayTransition);
    // A hidden panel is already refreshed by OnEnable, but one caught while fading out is still
    // active and gets no OnEnable.
    ShowValues();
    onShown();
}

void OptionsPanel::Close() {
    if (!isOpen || isChoosingKey) return;
    isOpen = false;
    if (Event<>* back = BackButton()) back->Remove(*this, &OptionsPanel::Close);
    Ref<OptionsPanel> self(this);
    // The fade ends later, when the panel may be gone or open again; in both cases the check
    // answers false and the object stays as it is.
    PopupPattern::Close(Object(), boxTransition, overlayTransition, [self] { return self && !self->isOpen; });
    onClosed();
}

void OptionsPanel::MusicDown() {
    // The setter clamps, so a press at 0 asks for -1 and stores 0.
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

void OptionsPanel::ToggleLargerText() {
    PlayerSettings::SetLargerText(!PlayerSettings::IsLargerText());
    ShowValues();
}

void OptionsPanel::ChooseButtonKey() {
    // A second pass would save the isSubmit already cleared below and lose the value to restore.
    if (isChoosingKey) return;
    isChoosingKey = true;
    if (Button* close = Wiring::Required(closeButton, OWNER, "closeButton")) {
        isCloseSubmit = close->isSubmit;
        close->isSubmit = false;
    }
    // Escape cancels the choice, not the panel.
    if (Event<>* back = BackButton()) back->Remove(*this, &OptionsPanel::Close);
    ShowValues();
}

void OptionsPanel::Update() {
    if (!isChoosingKey) return;
    const InputState& input = Input::Current();
    // The press that opened the choice is not the answer.
    if (input.wasMousePressed) return;
    const bool isCancel = input.WasKeyPressed(Key::Escape) || input.wasGamepadBPressed;
    // Enter is not accepted as an answer; pressed alone, it leaves the choice waiting.
    const bool isKey = !input.pressedKeyName.empty() && !input.WasKeyPressed(Key::Enter);
    const bool isPad = input.pressedGamepadButton >= 0 && !input.wasGamepadBPressed;
    if (!isCancel && !isKey && !isPad) return;
    // Escape also has a key name, so the cancel is tested before storing. A key and a gamepad
    // button pressed in the same frame are both kept.
    if (!isCancel && isKey) PlayerSettings::SetButtonKey(input.pressedKeyName);
    if (!isCancel && isPad) PlayerSettings::SetButtonGamepad(input.pressedGamepadButton);
    isChoosingKey = false;
    if (Button* close = Wiring::Required(closeButton, OWNER, "closeButton")) close->isSubmit = isCloseSubmit;
    // Given back a frame later, so the Escape that cancelled does not also close the panel.
    Ref<OptionsPanel> self(this);
    // The Ref goes in as a parameter because a coroutine copies its parameters into its own frame,
    // while captures would die with this temporary lambda.
    StartSequence([](Ref<OptionsPanel> panel) -> Sequence {
        co_await WaitFrame();
        // The panel can be destroyed or closed during the awaited frame; a closed one must not get
        // the back button.
        if (!panel || !panel->isOpen) co_return;
        if (Event<>* back = BackButton()) {
            back->Remove(*panel, &OptionsPanel::Close);
            back->Add(*panel, &OptionsPanel::Close);
        }
    }(self));
    ShowValues();
}

void OptionsPanel::ShowValues() {
    Light(musicSteps, PlayerSettings::MusicVolumeSteps(), litStep, unlitStep, litColour);
    Light(effectsSteps, PlayerSettings::EffectsVolumeSteps(), litStep, unlitStep, litColour);
    if (Image* badge = Wiring::Required(reducedMotionBadge, OWNER, "reducedMotionBadge")) badge->sprite = PlayerSettings::IsReducedMotion() ? onSprite : offSprite;
    if (Image* badge = Wiring::Required(largerTextBadge, OWNER, "largerTextBadge")) badge->sprite = PlayerSettings::IsLargerText() ? onSprite : offSprite;
    if (Text* key = Wiring::Required(buttonKeyText, OWNER, "buttonKeyText")) {
        if (isChoosingKey) {
            key->text = Translations::Get("PRESS_A_KEY");
        } else {
            std::string shown = PlayerSettings::ButtonKey();
            // Button 0 is valid, only a negative number means none. With both set, the key comes
            // first and " / " separates them.
            if (const int pad = PlayerSettings::ButtonGamepad(); pad >= 0) {
                shown += (shown.empty() ? "" : " / ") + Translations::Format("GAMEPAD_BUTTON", pad);
            }
            key->text = shown.empty() ? Translations::Get("NO_OWN_KEY") : shown;
        }
    }
}
