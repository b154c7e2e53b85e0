#include "base/SceneChanger.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/MemoryReclaim.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Texture.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"

void SceneChanger::Awake() {
    // Scenes that author a changer are opened again later ("MainMenu" from a race); the one made
    // first stays, the newcomer leaves before anyone sees it.
    if (SceneChanger* existing = Instance(); existing && existing != this) GetWorld().Destroy(Object());
}

void SceneChanger::Start() {
    if (Instance() == this) GetWorld().DontDestroyOnLoad(Object());
}

CanvasGroup* SceneChanger::Overlay() const { return blackOverlay.Get(); }

void SceneChanger::SetOverlayAlpha(float alpha) const {
    if (CanvasGroup* overlay = Overlay()) overlay->alpha = alpha;
}

void SceneChanger::LoadSceneAsync(const std::string& targetScene, bool useFade) {
    CanvasGroup* overlay = Overlay();
    if (overlay && overlay->Object().ActiveSelf()) return;
    if (useFade && overlay) {
        overlay->Object().SetActive(true);
        Ref<SceneChanger> self = this;
        Tweens::Float(overlay->Object(), FADE_TWEEN, 0.f, 1.f, FADE_IN_SECONDS, Ease::Linear, [self](float alpha) {
            if (self) self->SetOverlayAlpha(alpha);
        }).OnComplete([self, targetScene] {
            if (self) self->StartSequence(self->LoadSequence(targetScene, true));
        });
        return;
    }
    StartSequence(LoadSequence(targetScene, useFade));
}

Sequence SceneChanger::LoadSequence(std::string targetScene, bool useFade) {
    // A scene change is where a scene's settings are done with (the race award waiting for the
    // map, the first race's popup): written now, a quit or crash in the next scene keeps them.
    static_cast<void>(SettingsStore::Save());
    sceneLoadingOperation = GetWorld().LoadSceneAsync(targetScene);
    sceneName = targetScene;
    Texture::PurgeUnused();
    MemoryReclaim::ReleaseFreed();
    std::shared_ptr<SceneLoad> load = sceneLoadingOperation;
    // A load that fails (an unknown scene) never reaches 1; waiting on it would leave the screen black.
    while (load->progress < 1 && !load->isDone) co_await WaitFrame();
    if (!load->succeeded && GetWorld().IsLoadingScene()) {
        // Replaced by a later request (one made straight to the world): lift the overlay when it lands.
        while (GetWorld().IsLoadingScene()) co_await WaitFrame();
    } else if (!load->succeeded) {
        Log::Error("Scene '{}' could not be loaded; staying where we are.", targetScene);
    }

    CanvasGroup* overlay = Overlay();
    if (!useFade || !overlay) co_return;
    if (Camera* camera = Camera::Main()) {
        const Vec3 at = camera->GetTransform().Position();
        overlay->GetTransform().SetPosition({at.x, at.y, 0});
    }
    Ref<CanvasGroup> fading = overlay;
    Tweens::Float(overlay->Object(), FADE_TWEEN, 1.f, 0.f, FADE_OUT_SECONDS, Ease::Linear, [fading](float alpha) {
        if (fading) fading->alpha = alpha;
    }).OnComplete([fading] {
        if (fading) fading->Object().SetActive(false);
    });
}
