#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

// Draws an object that moves in physics steps where it would be between its last two steps, so
// it glides at any frame rate. Only what is drawn moves: the object itself stays where the physics
// put it, and its direct children get the offset just for the drawing step of each frame (taken
// off again when the next frame begins, before anything else reads them).
class RenderInterpolation : public Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Where the object is drawn this frame.
    // A longer move in one step is a jump (respawn, placement), drawn at once.
    static constexpr float MAX_BLEND_DISTANCE = 200;

    [[nodiscard]] Vec3 DrawnPosition() const;

private:
    void OnFixedStep();
    void RemoveOffset();

    Vec3 previousStep{};
    bool hasPrevious = false;
    Vec3 appliedOffset{};
    bool isSubscribed = false;
};
