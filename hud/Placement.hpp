#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class GameObject;
class Text;

// The player's current place as "1ST", "2ND", ...; bikes level with the player count as ahead.
// It freezes once stopped, so after the finish it keeps the finishing place. Until the HUD first
// asks for the place (the race has started) it shows nothing, rather than a place nobody holds.
class Placement : public Component {
public:
    // Two labels that always show the same string (a face and its shadow).
    std::array<Ref<Text>, 2> placementLbl;

    void Start() override;
    void UpdatePlacement(const std::vector<Ref<GameObject>>& bikes, const GameObject* player);
    void StopUpdating() { stopUpdating = true; }
    [[nodiscard]] int CurrentPlace() const { return currentPlace; }
    [[nodiscard]] bool IsShown() const { return isShown; }

    // Bikes not strictly behind the player, the player included.
    [[nodiscard]] static int PlaceOf(const std::vector<Ref<GameObject>>& bikes, const GameObject& player);
    // "1ST" to "5TH" translated; other places are the number and "TH", untranslated.
    [[nodiscard]] static std::string PlaceLabel(int place);

private:
    void ShowPlace(int place);

    int currentPlace = 1;
    bool stopUpdating = false;
    bool isShown = false;
};
