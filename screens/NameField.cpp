#include "screens/NameField.hpp"

#include <algorithm>
#include <cmath>

#include "career/LevelController.hpp"
#include "career/SaveSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/DataAssets.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"
#include "base/Localization.hpp"
#include "screens/MessagePopup.hpp"

namespace {

constexpr std::string_view OWNER = "NameField";

}  // namespace

std::vector<std::string> NameField::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        if (!line.empty()) lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

void NameField::Awake() {
    std::string error;
    // Without the list the filter blocks nothing; the reason is logged once by the loader.
    if (const auto text = DataAssets::TryLoadText(FORBIDDEN_NAMES_ASSET, error)) strs = SplitLines(*text);
    if (InputField* input = Wiring::Required(field, OWNER, "field")) {
        input->characterLimit = NAME_LIMIT;
        input->onEndEdit.Add(*this, &NameField::ChangePlayerName);
        input->onLimitReached.Add(*this, &NameField::ShowTooLongHint);
        if (Text* shown = Wiring::Required(input->textComponent, "InputField", "textComponent")) fullFontSize = shown->fontSize;
    }
    if (GameObject* hint = Wiring::Required(tooLongHint, OWNER, "tooLongHint")) hint->SetActive(false);
}

// A name of wide letters would run past the box (and under the pencil): the text shrinks to fit,
// and grows back when the name is shorter again.
void NameField::LateUpdate() {
    InputField* input = Wiring::Required(field, OWNER, "field");
    Text* shown = input ? Wiring::Required(input->textComponent, "InputField", "textComponent") : nullptr;
    const auto* box = shown ? shown->Object().GetComponent<RectTransform>() : nullptr;
    if (!box || fullFontSize <= 0) return;
    // Measured at the full size in canvas units (a scale of 1), with room for the caret.
    TextStyle style;
    style.fontName = shown->fontName;
    style.pixelSize = static_cast<int>(fullFontSize);
    style.material = shown->material;
    const float widthAtFull = static_cast<float>(measure.Get(input->text + "|", style).width);
    const float room = box->sizeDelta.x;
    const float fitting = widthAtFull > room ? fullFontSize * room / widthAtFull : fullFontSize;
    shown->fontSize = std::max(SMALLEST_FONT_SIZE, std::floor(fitting));
}

void NameField::ShowTooLongHint() {
    GameObject* hint = Wiring::Required(tooLongHint, OWNER, "tooLongHint");
    if (!hint) return;
    hint->SetActive(true);
    Ref<GameObject> hintRef(*hint);
    Tweens::Float(*hint, "NameTooLong", 0, 1, TOO_LONG_HINT_SECONDS, Ease::Linear, {}).Unscaled().OnComplete([hintRef] {
        if (GameObject* shown = hintRef.Get()) shown->SetActive(false);
    });
}

void NameField::Start() { ShowSavedName(); }

void NameField::OnDestroy() {
    if (InputField* input = field.Get()) {
        input->onEndEdit.Remove(*this, &NameField::ChangePlayerName);
        input->onLimitReached.Remove(*this, &NameField::ShowTooLongHint);
    }
}

void NameField::ShowSavedName() {
    if (InputField* input = Wiring::Required(field, OWNER, "field")) input->SetText(Localization::ShownPlayerName(SaveSystem::Instance().GetState().PLAYER_NAME));
}

bool NameField::IsForbidden(const std::string& name) const {
    return std::find(strs.begin(), strs.end(), name) != strs.end();
}

void NameField::ChangePlayerName(const std::string& entered) {
    // Control characters would reach terminals and logs as escape sequences.
    const std::string typed = SaveState::WithoutControlCharacters(entered);
    const bool isBlank = typed.find_first_not_of(" \t") == std::string::npos;
    if (IsForbidden(typed)) {
        // The word itself stays out of the log: it is on the list for a reason.
        Log::Info("The player typed a name on the forbidden list ({} characters); it is refused",
                  InputField::CountCodePoints(typed));
        ShowSavedName();
        if (MessagePopup* popup = Wiring::Required(messagePopup, OWNER, "messagePopup")) popup->Show(Translations::Get("NAME_NOT_ALLOWED"));
        return;
    }
    // A name typed the same as the translated default stays unnamed, and follows the language.
    const bool isShownDefault = typed == Localization::ShownPlayerName(Localization::DefaultPlayerName());
    const std::string name = isBlank || isShownDefault ? Localization::DefaultPlayerName() : typed;
    Log::Info("The player is named '{}'", name);
    if (LevelController* championship = LevelController::Instance()) {
        championship->UpdatePlayerName(name);
    } else {
        SaveState& state = SaveSystem::Instance().GetState();
        state.PLAYER_NAME = name;
        SaveSystem::Instance().SetState(state, false);
    }
    // The name is the player's own choice: kept even if they leave before the next race.
    static_cast<void>(SaveSystem::Instance().SaveStateToDisk());
    ShowSavedName();
}
