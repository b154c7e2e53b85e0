#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "engine/physics/RaycastHit.hpp"

class Collider;

// The registry of enabled colliders behind the query functions: a broad-phase tree of their
// shapes, kept in the collision library's units (world units / 100). One exists per process, as
// only one world runs at a time; colliders leave it when disabled or destroyed.
class PhysicsScene {
public:
    static constexpr float UNITS_PER_METRE = 100.f;

    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    static PhysicsScene& Instance();

    // Registers a collider, or brings back one parked by `Park` with its shapes as they were.
    void Add(Collider& collider);
    // Takes a disabled collider out of the queries but keeps its shapes, so a pooled piece that is
    // parked and laid again allocates nothing.
    void Park(Collider& collider);
    // Forgets a collider that is going away.
    void Remove(Collider& collider);
    void MarkShapeDirty(Collider& collider);

    [[nodiscard]] RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask);
    size_t CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layerMask,
                         std::vector<RaycastHit>& hits);
    [[nodiscard]] float TopWithin(Vec2 lower, Vec2 upper, LayerMask layerMask);
    void SyncTransforms();
    [[nodiscard]] size_t ColliderCount() const;

private:
    struct Impl;
    // Syncs all bodies at the first query of a new frame phase, else only the dirty ones.
    void SyncForQuery();
    std::unique_ptr<Impl> impl;
};
