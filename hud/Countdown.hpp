#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

class Image;
class RectTransform;
class Sequence;

// The start images one after another, the last being the go signal. The race may start as the go
// image appears, so with four images it starts three seconds after the countdown begins. It runs
// once, by itself, the first time its object is activated, and ends inactive.
class Countdown : public Component {
public:
    static constexpr float SHOW_SECONDS = 0.75f;
    static constexpr float FADE_OUT_SECONDS = 0.24f;
    static constexpr float GAP_SECONDS = 0.25f;
    static constexpr float GO_HOLD_SECONDS = 0.8f;
    static constexpr float DROP_SECONDS = 0.25f;
    static constexpr float DROP_HEIGHT = 300;
    static constexpr float GO_LAND_SECONDS = 0.4f;
    static constexpr float RESTING_SCALE = 0.35f;

    std::vector<Sprite> sprites;
    bool skipCountdown = false;
    // Found on the object when first enabled.
    Ref<Image> img;

    void OnEnable() override;
    void SetCountdownOverDelegate(std::function<void()> action) { onCountdownOver = std::move(action); }
    [[nodiscard]] bool HasRun() const { return hasRun; }

private:
    Sequence Run();
    void TweenIn(size_t index);
    void SignalOver();

    std::function<void()> onCountdownOver;
    bool hasRun = false;
};
