#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

class GameObject;
class Text;
class UITransitions;

// The paged how-to-play popup. Before the first race it holds the race back until it is closed
// (the race listens to onClosed); the pause menu opens it from its help button. The pages turn
// with the previous and next buttons (or the left and right arrow keys) and do not wrap.
class InfoPopup : public Component {
public:
    static constexpr int PAGE_COUNT = 4;

    Ref<UITransitions> boxTransition;
    Ref<UITransitions> overlayTransition;
    // page1 to page4.
    std::vector<Ref<GameObject>> pages;
    // Shown on page 1 only / on the last page only; either may be absent.
    Ref<GameObject> previousButton;
    Ref<GameObject> nextButton;
    // The controls page's keyboard and gamepad captions, written as the popup opens so that they
    // name the player's own key and button as they are bound now; either may be absent.
    Ref<Text> keyboardCaption;
    Ref<Text> gamepadCaption;
    // 1..PAGE_COUNT.
    int pageindex = 1;
    // Over the pause menu the effects are already paused, and must stay so when this closes.
    bool pausesEffects = true;

    // Raised when the popup starts closing.
    Event<> onClosed;

    void OnEnable() override;
    // The arrow keys turn the pages as the previous and next buttons do.
    void Update() override;
    void OnDestroy() override;

    void Show();
    void Close();
    void OnPreBtn();
    void OnNextBtn();

    [[nodiscard]] bool IsOpen() const { return isOpen; }

    // "Keyboard: Space or Up", with the player's own key when one is bound; the same for the gamepad.
    [[nodiscard]] static std::string KeyboardCaption();
    [[nodiscard]] static std::string GamepadCaption();

private:
    void Open();
    void ShowPage();
    bool isOpen = false;
};
