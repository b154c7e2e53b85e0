#include "screens/SettingsButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "screens/PauseMenu.hpp"
#include "base/SceneChanger.hpp"

void SettingsButton::Start() {
    if (PauseMenu::TakeReopenRequest()) StartSequence(ReopenAfterFade());
}

void SettingsButton::Open() {
    if (PauseMenu* menu = panel.Get()) menu->Show();
}

Sequence SettingsButton::ReopenAfterFade() {
    // The changer's fade runs on game time, which the open panel stops.
    co_await WaitUntil([] {
        const SceneChanger* changer = SceneChanger::Instance();
        const CanvasGroup* overlay = changer ? changer->blackOverlay.Get() : nullptr;
        return !overlay || !overlay->Object().ActiveSelf();
    });
    Open();
}
