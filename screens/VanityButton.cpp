/*
 * Shows a marker on a button while some bike is flagged as new, and clears both marker and flags
 * once the player has looked. CheckForNew sets the marker and hooks the button's click;
 * RemoveBreadcrumb undoes both.
 */
#include "screens/VanityButton.hpp"

#include "career/VanitySettings.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Wiring.hpp"
#include "screens/CustomButton.hpp"
#include "screens/ScreenTransitioner.hpp"

namespace {

constexpr std::string_view OWNER = "VanityButton";

}  // namespace

void VanityButton::Start() { CheckForNew(); }

void VanityButton::OnDestroy() {
    if (CustomButton* garage = button.Get()) garage->onClick.Remove(*this, &VanityButton::RemoveBreadcrumb);
}

void VanityButton::CheckForNew() {
    // Hidden first, so the early returns below leave no marker from an earlier check.
    if (GameObject* marker = Wiring::Required(breadcrumb, OWNER, "breadcrumb")) marker->SetActive(false);
    if (!VanitySettings::Instance().IsInitialized()) return;
    bool isAnyNew = false;
    for (const auto& bike : VanitySettings::Instance().LoadBikes(false)) isAnyNew = isAnyNew || bike->isNew;
    if (!isAnyNew) return;
    if (GameObject* marker = Wiring::Required(breadcrumb, OWNER, "breadcrumb")) marker->SetActive(true);
    if (CustomButton* garage = Wiring::Required(button, OWNER, "button")) {
        // Removed before it is added, so repeated checks leave one handler and not several.
        garage->onClick.Remove(*this, &VanityButton::RemoveBreadcrumb);
        garage->onClick.Add(*this, &VanityButton::RemoveBreadcrumb);
    }
    // With the bike selection already on screen there is no click to wait for, so the bikes count
    // as seen at once.
    if (ScreenTransitioner* slide = Wiring::Required(transitioner, OWNER, "transitioner"); slide && slide->IsShowingBikeSelect()) RemoveBreadcrumb();
}

// The cells keep their badges until the grid is refreshed.
void VanityButton::RemoveBreadcrumb() {
    if (GameObject* marker = Wiring::Required(breadcrumb, OWNER, "breadcrumb")) marker->SetActive(false);
    if (CustomButton* garage = Wiring::Required(button, OWNER, "button")) garage->onClick.Remove(*this, &VanityButton::RemoveBreadcrumb);
    for (const auto& bike : VanitySettings::Instance().LoadBikes(false)) bike->isNew = false;
}
