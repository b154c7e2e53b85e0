#include "raceflow/GhostSwitch.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "engine/ui/Image.hpp"
#include "raceflow/GhostRider.hpp"

void GhostSwitch::Toggle() {
    GhostRider::SetSwitchedOn(!GhostRider::IsSwitchedOn());
    if (const FileResult saved = SettingsStore::Save(); !saved) Log::Warn("The ghost switch is not saved: {}", saved.error);
    Refresh();
}

void GhostSwitch::Refresh() {
    if (Image* image = badge.Get()) image->sprite = GhostRider::IsSwitchedOn() ? onSprite : offSprite;
}
