#pragma once

#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class ClipPlayer;
class Image;
class Text;
struct Prefab;

// The praise banner of the race HUD: taken from the pool inactive, it shows a random praise word
// when activated on a clean landing, shouts once, and goes back to the pool when its "TextAnim"
// clip ends. The word follows the animated background's fade.
class LandingFeedback : public Component {
public:
    static constexpr const char* PREFAB_NAME = "LandingFeedback";
    static constexpr const char* CLIP_NAME = "TextAnim";
    static constexpr float ANIM_SECONDS = 1.4f;
    // At this background alpha and above the word is fully opaque.
    static constexpr float OPAQUE_FROM_ALPHA = 0.5f;

    Ref<Image> background;
    // The word and its drop shadow.
    std::array<Ref<Text>, 2> bannerText;
    Ref<ClipPlayer> anim;

    // The pooled banner, registered under PREFAB_NAME.
    [[nodiscard]] static const Prefab& BannerPrefab();
    // A hidden copy of the banner's two words under `parent` (the HUD's canvas), holding every
    // praise word rasterised: the pooled banners, parked off the canvas, then find them ready.
    static void AddPreparedWords(GameObject& parent);

    void OnEnable() override;
    // After the clip has posed this frame, so the word matches the background it shows.
    void LateUpdate() override;

    [[nodiscard]] bool IsSoundPlayed() const { return soundPlayed; }

private:
    bool soundPlayed = false;
};
