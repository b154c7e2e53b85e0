#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandler.hpp"

#include <string>

class Text;

// A one-line text box: pressing it takes the keyboard focus; typed UTF-8 text is appended,
// Backspace takes off the last character, Enter (or pressing elsewhere) ends the editing.
class InputField : public Component, public PointerHandler {
public:
    std::string text;
    // In characters (code points); 0 is no limit.
    int characterLimit = 0;
    // Shows the text (and the caret while editing).
    Ref<Text> textComponent;
    // Shown while the text is empty and not being edited.
    Ref<Text> placeholder;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    // Typed characters were dropped because the text is at its limit.
    Event<> onLimitReached;

    // Some field takes the keyboard now: keys are text, not commands.
    [[nodiscard]] static bool IsAnyFocused() { return focusedCount > 0; }

    [[nodiscard]] bool IsFocused() const { return isFocused; }
    void SetText(std::string value);

    [[nodiscard]] bool TakesPresses() const override { return true; }
    [[nodiscard]] bool TakesFocus() const override { return true; }
    void OnSelect() override;
    void OnDeselect() override;

    // Applies typed text in order (InputState::BACKSPACE takes off a character) within the limit,
    // then Enter; called each frame while focused.
    void ApplyTyping(const std::string& typed, bool isEnterPressed);
    void Update() override;
    void OnDisable() override;

    [[nodiscard]] static size_t CountCodePoints(const std::string& utf8);
    static void RemoveLastCodePoint(std::string& utf8);

private:
    void EndEdit();
    void RefreshShownText();
    bool isFocused = false;
    double focusedAt = 0;
    static inline int focusedCount = 0;
};
