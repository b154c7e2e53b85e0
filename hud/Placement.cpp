/*
 * Works out the player's place from the bikes' x positions and writes it to the labels, touching
 * the text only when the place changes. Start must come before the first UpdatePlacement, because
 * it blanks the labels and an unchanged place is not drawn again.
 */
#include "hud/Placement.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/Text.hpp"

// Destroyed bikes are not counted. With the player at 100 and others at 80, 90, 100 and 120, count
// is 5 and behind is 2, giving place 3. The player must be in the list, or a leader would get 0.
int Placement::PlaceOf(const std::vector<Ref<GameObject>>& bikes, const GameObject& player) {
    const float playerX = player.GetTransform().Position().x;
    int behind = 0;
    int count = 0;
    for (const Ref<GameObject>& bike : bikes) {
        const GameObject* other = bike.Get();
        if (!other) continue;
        ++count;
        if (other->GetTransform().Position().x < playerX) ++behind;
    }
    return count - behind;
}

std::string Placement::PlaceLabel(int place) {
    static constexpr const char* TERMS[] = {"1ST", "2ND", "3RD", "4TH", "5TH"};
    if (place >= 1 && place <= 5) return Translations::Get(TERMS[place - 1]);
    return std::to_string(place) + "TH";
}

void Placement::Start() {
    std::vector<std::string> labels;
    for (int place = 1; place <= 5; ++place) labels.push_back(PlaceLabel(place));
    for (const Ref<Text>& text : placementLbl) {
        if (Text* shown = text.Get()) {
            shown->text.clear();
            shown->preparedTexts = labels;
        }
    }
}

void Placement::UpdatePlacement(const std::vector<Ref<GameObject>>& bikes, const GameObject* player) {
    if (stopUpdating || !player) return;
    const int place = PlaceOf(bikes, *player);
    // currentPlace starts at 1, so without isShown a player who begins in first place would see no
    // label.
    if (isShown && place == currentPlace) return;
    ShowPlace(place);
    currentPlace = place;
    isShown = true;
}

void Placement::ShowPlace(int place) {
    const std::string label = PlaceLabel(place);
    for (const Ref<Text>& text : placementLbl) {
        if (Text* shown = text.Get()) shown->text = label;
    }
}
