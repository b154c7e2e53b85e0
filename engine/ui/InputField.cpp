/*
 * Edits a string from typed text and keeps two text components in step with it. While the field is
 * focused, Update hands each frame's typed text to ApplyTyping, which changes the string, raises
 * the events and may finish through EndEdit. The static focused count is shared by all fields and
 * moves only when a field's own focus flag flips, so the two must change together.
 */
#include "engine/ui/InputField.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputState.hpp"
#include "engine/ui/Text.hpp"

#include <cmath>

namespace {
constexpr double CARET_BLINK_SECONDS = 0.5;

// UTF-8 continuation bytes have 10 as their top two bits: in "é" (C3 A9), C3 starts the character
// and A9 continues it, so it counts once.
bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u; }
}  // namespace

size_t InputField::CountCodePoints(const std::string& utf8) {
    size_t count = 0;
    for (char byte : utf8)
        if (!IsContinuationByte(byte)) ++count;
    return count;
}

// "aé" (61 C3 A9) loses A9, then C3, leaving "a"; an empty string stays empty.
void InputField::RemoveLastCodePoint(std::string& utf8) {
    while (!utf8.empty() && IsContinuationByte(utf8.back())) utf8.pop_back();
    if (!utf8.empty()) utf8.pop_back();
}

// Neither applies characterLimit nor raises onValueChanged; both belong to ApplyTyping.
void InputField::SetText(std::string value) {
    text = std::move(value);
    RefreshShownText();
}

void InputField::OnSelect() {
    // Selecting a focused field again restarts the blink but must not count it twice.
    if (!isFocused) ++focusedCount;
    isFocused = true;
    focusedAt = GetTime().unscaledTime;
    RefreshShownText();
}

void InputField::OnDeselect() {
    if (isFocused) EndEdit();
}

void InputField::OnDisable() {
    if (isFocused) EndEdit();
}

void InputField::EndEdit() {
    if (isFocused) --focusedCount;
    isFocused = false;
    RefreshShownText();
    onEndEdit(text);
}

void InputField::ApplyTyping(const std::string& typed, bool isEnterPressed) {
    if (!isFocused) return;
    // Compared at the end, so a letter typed and erased in one batch raises no change.
    const std::string before = text;
    bool isLimitReported = false;
    // Whole characters only, so a limit never splits one.
    for (size_t at = 0; at < typed.size();) {
        size_t end = at + 1;
        while (end < typed.size() && IsContinuationByte(typed[end])) ++end;
        if (typed[at] == InputState::BACKSPACE) {
            // Erasing makes room for what follows: at limit 3, "abc" with Backspace and "d"
            // becomes "abd" with no limit report.
            RemoveLastCodePoint(text);
        } else if (characterLimit > 0 && CountCodePoints(text) >= static_cast<size_t>(characterLimit)) {
            if (!isLimitReported) onLimitReached();
            isLimitReported = true;
        } else {
            text.append(typed, at, end - at);
        }
        at = end;
    }
    if (text != before) onValueChanged(text);
    // Listeners hear of the new value before the end of the edit.
    if (isEnterPressed) EndEdit();
    RefreshShownText();
}

void InputField::Update() {
    if (isFocused) {
        const InputState& input = Input::Current();
        ApplyTyping(input.typedText, input.WasKeyPressed(Key::Enter));
    }
    RefreshShownText();
}

void InputField::RefreshShownText() {
    if (Text* shown = textComponent.Get()) {
        // The caret shows for the first half of each second since focus: on at 1.2 s, off at 0.7
        // s.
        const bool isCaretOn =
            isFocused && std::fmod(GetTime().unscaledTime - focusedAt, 2 * CARET_BLINK_SECONDS) < CARET_BLINK_SECONDS;
        shown->text = isCaretOn ? text + "|" : text;
    }
    if (Text* hint = placeholder.Get()) hint->Object().SetActive(text.empty() && !isFocused);
}
