#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/TextRasterizer.hpp"

class InputField;
class MessagePopup;

// The text field where the player types their display name. A name on the forbidden list (the
// text asset "2021.7.15", one name a line) is refused with a message and the field goes back to
// the name the player had.
class NameField : public Component {
public:
    static constexpr std::string_view FORBIDDEN_NAMES_ASSET = "2021.7.15";
    static constexpr int NAME_LIMIT = 16;

    // The forbidden names.
    std::vector<std::string> strs;
    Ref<InputField> field;
    // Says why a name was refused; may be absent.
    Ref<MessagePopup> messagePopup;
    // Shown for a moment when typing goes past the limit; may be absent.
    Ref<GameObject> tooLongHint;
    static constexpr float TOO_LONG_HINT_SECONDS = 2.5f;
    // The name's text shrinks to its box for long names, down to this size.
    static constexpr float SMALLEST_FONT_SIZE = 16;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Bound to the end of editing of the field.
    void ChangePlayerName(const std::string& typed);

    // The lines of a text asset, split at every "\r" and "\n", empty lines dropped.
    [[nodiscard]] static std::vector<std::string> SplitLines(std::string_view text);
    [[nodiscard]] bool IsForbidden(const std::string& name) const;

private:
    void ShowSavedName();
    void ShowTooLongHint();
    float fullFontSize = 0;
    TextCacheEntry measure;
};
