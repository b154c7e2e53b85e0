#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "engine/physics/RaycastHit.hpp"

// Collision queries against the colliders of active objects, in world units (pixels).
// Colliders are brought in line with their objects' transforms before the first query of each
// physics step and each frame phase; after moving colliders and querying again within the same
// phase, call SyncTransforms first.
namespace Physics {

// The first collider the ray meets within `distance`, seen through `layerMask`. A ray that starts
// inside a circle or box does not hit it. A zero, non-finite or negative length gives no hit.
[[nodiscard]] RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask = PhysicsLayers::ALL);

// Every collider that a circle of `radius` touches while moving from `origin` along `direction`
// over `distance`, nearest first. Colliders it overlaps at the start are hit at distance 0.
// Replaces the contents of `hits` and returns their number.
size_t CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layerMask,
                     std::vector<RaycastHit>& hits);

// A height no collider seen through `layerMask` that may reach into the box from `lower` to
// `upper` rises above (a bound, a little above their true top; -infinity when none may reach in).
// A ray inside the box that stays above it meets nothing, so a run of probes can skip those.
[[nodiscard]] float TopWithin(Vec2 lower, Vec2 upper, LayerMask layerMask = PhysicsLayers::ALL);

// Brings every collider in line with its object now.
void SyncTransforms();

}  // namespace Physics
