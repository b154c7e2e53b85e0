#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"
#include "engine/sequence/Sequence.hpp"
#include "base/Singleton.hpp"

#include <memory>
#include <string>

class CanvasGroup;

// Loads the game's scenes behind a black overlay that fades in, stays black for the load and
// fades out. While the overlay shows, further requests are dropped, so a double tap loads once.
class SceneChanger : public Singleton<SceneChanger> {
public:
    static constexpr float FADE_IN_SECONDS = 0.2f;
    static constexpr float FADE_OUT_SECONDS = 0.15f;
    static constexpr const char* FADE_TWEEN = "OverlayFade";

    // Full-screen black overlay, authored with the changer; may be absent (loads then never fade).
    Ref<CanvasGroup> blackOverlay;
    std::shared_ptr<SceneLoad> sceneLoadingOperation;

    // The last scene whose load was started; empty before the first.
    [[nodiscard]] const std::string& SceneName() const { return sceneName; }
    void LoadSceneAsync(const std::string& targetScene, bool useFade);

    void Awake() override;
    void Start() override;

private:
    [[nodiscard]] CanvasGroup* Overlay() const;
    Sequence LoadSequence(std::string targetScene, bool useFade);
    void SetOverlayAlpha(float alpha) const;
    std::string sceneName;
};
