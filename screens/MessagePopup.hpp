#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

class Text;
class UITransitions;

// A popup that shows one message (and a title, where it has one): notices, the reset
// confirmation, the game's own pages. The back button closes it.
class MessagePopup : public Component {
public:
    Ref<UITransitions> boxTransition;
    Ref<UITransitions> overlayTransition;
    Ref<Text> messageText;
    // May be absent.
    Ref<Text> titleText;
    // Over the pause menu the effects are already paused, and must stay so when this closes.
    bool pausesEffects = true;

    // Raised when the popup opens and when it starts closing.
    Event<> onShown;
    Event<> onClosed;

    void OnEnable() override;
    void OnDestroy() override;

    void Show(const std::string& mes);
    void Show(const std::string& title, const std::string& mes);
    void Close();

    [[nodiscard]] bool IsOpen() const { return isOpen; }

private:
    bool isOpen = false;
};
