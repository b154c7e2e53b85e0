/*
 * Opens the settings panel on request, or by itself after a pending reopen request once the scene
 * changer's black overlay is inactive.
 */
#include "screens/SettingsButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/core/Wiring.hpp"
#include "screens/PauseMenu.hpp"
#include "base/SceneChanger.hpp"

namespace {

constexpr std::string_view OWNER = "SettingsButton";

}  // namespace

void SettingsButton::Start() {
    if (PauseMenu::TakeReopenRequest()) StartSequence(ReopenAfterFade());
}

void SettingsButton::Open() {
    if (PauseMenu* menu = Wiring::Required(panel, OWNER, "panel")) menu->Show();
}

Sequence SettingsButton::ReopenAfterFade() {
    // The changer's fade runs on game time, which the open panel stops.
    co_await WaitUntil([] {
        const SceneChanger* changer = SceneChanger::Instance();
        const CanvasGroup* overlay = changer ? Wiring::Required(changer->blackOverlay, "SceneChanger", "blackOverlay") : nullptr;
        // With no changer or no overlay there is no fade to wait for, so the wait ends at once
        // instead of holding forever.
        return !overlay || !overlay->Object().ActiveSelf();
    });
    Open();
}
