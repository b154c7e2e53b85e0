/*
 * Flips the stored ghost setting and redraws the badge from it, keeping no state of its own.
 */
#include "raceflow/GhostSwitch.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "engine/ui/Image.hpp"
#include "engine/core/Wiring.hpp"
#include "raceflow/GhostRider.hpp"

namespace {

constexpr std::string_view OWNER = "GhostSwitch";

}  // namespace

void GhostSwitch::Toggle() {
    GhostRider::SetSwitchedOn(!GhostRider::IsSwitchedOn());
    // A failed save is only logged; the changed setting still stands in the store, and Refresh
    // shows it.
    if (const FileResult saved = SettingsStore::Save(); !saved) Log::Warn("The ghost switch is not saved: {}", saved.error);
    Refresh();
}

void GhostSwitch::Refresh() {
    if (Image* image = Wiring::Required(badge, OWNER, "badge")) image->sprite = GhostRider::IsSwitchedOn() ? onSprite : offSprite;
}
