#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/ColliderShape.hpp"

// A collision shape on a scene object, seen by ray casts and circle sweeps on the object's layer.
// It follows its object's transform: moving an object (a pooled track piece) moves its collider
// without rebuilding it, and an inactive object's colliders are not hit. The kinds (edge, circle,
// box) derive from this one base so that a hit can name any of them.
class Collider : public Component {
public:
    ~Collider() override;

    // Centre of the shape relative to the object, in the object's local units.
    [[nodiscard]] Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 newOffset);

    void OnEnable() override;
    void OnDisable() override;

    // The collider's pieces in the object's local space (offset applied, scale not).
    virtual void AppendShapes(std::vector<ColliderShape>& out) const = 0;

protected:
    // Call after changing the geometry; the next query rebuilds the shapes.
    void MarkShapeDirty();

private:
    friend class PhysicsScene;

    Vec2 offset{};
    // Slot in the physics scene while enabled, else -1.
    int sceneSlot = -1;
};
