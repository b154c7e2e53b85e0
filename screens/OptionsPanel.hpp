#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

class Button;
class Image;
class Text;
class UITransitions;

// The player's comfort settings, opened from the settings and the pause menu: the music and the
// effects volume, each a row of steps with a minus and a plus, reduced motion and larger text. Every change
// is kept at once and takes effect at once.
class OptionsPanel : public Component {
public:
    Ref<UITransitions> boxTransition;
    Ref<UITransitions> overlayTransition;
    // One picture per volume step, lit up to the volume.
    std::vector<Ref<Image>> musicSteps;
    std::vector<Ref<Image>> effectsSteps;
    Sprite litStep;
    Sprite unlitStep;
    // The step art is drawn white; lit steps take this colour.
    Color litColour{1, 0.72f, 0.15f, 1};
    Ref<Image> reducedMotionBadge;
    Ref<Image> largerTextBadge;
    // The player's own key or gamepad button for the game's button: what it is, and the button
    // that asks for a new one (Enter must not close the panel while a key is awaited).
    Ref<Text> buttonKeyText;
    Ref<Button> closeButton;
    Sprite onSprite;
    Sprite offSprite;

    // Raised when the panel opens and when it starts closing.
    Event<> onShown;
    Event<> onClosed;

    void OnEnable() override;
    void OnDestroy() override;

    void Show();
    void Close();
    void MusicDown();
    void MusicUp();
    void EffectsDown();
    void EffectsUp();
    void ToggleReducedMotion();
    void ToggleLargerText();
    // The next key (Escape cancels) or gamepad button (B cancels) becomes the game's button too.
    void ChooseButtonKey();
    void Update() override;
    [[nodiscard]] bool IsChoosingKey() const { return isChoosingKey; }

    [[nodiscard]] bool IsOpen() const { return isOpen; }

private:
    void ShowValues();
    bool isOpen = false;
    bool isChoosingKey = false;
    bool isCloseSubmit = false;
};
