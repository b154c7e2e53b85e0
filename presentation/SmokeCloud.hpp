#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class ClipPlayer;
struct Prefab;

// The puff of a clean boosted landing: plays its clip once and goes back to the pool.
class SmokeCloud : public Component {
public:
    static constexpr float PUFF_SECONDS = 0.5f;

    Ref<ClipPlayer> animator;
    // Kept with the puff; nothing moves it.
    Vec2 velocity{};

    // A pooled puff: the four puff frames grow and fade over PUFF_SECONDS.
    [[nodiscard]] static const Prefab& PuffPrefab();

    void Awake() override;
    void Update() override;
    void SetOrderInLayer(int order);
};
