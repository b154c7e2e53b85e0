/*
 * Passes each query unchanged to the one PhysicsScene instance, so callers can query without
 * including that class or holding a reference to it.
 */
#include "engine/physics/Physics.hpp"

#include "engine/physics/PhysicsScene.hpp"

namespace Physics {

RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask) {
    return PhysicsScene::Instance().Raycast(origin, direction, distance, layerMask);
}

size_t CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layerMask,
                     std::vector<RaycastHit>& hits) {
    // The list goes by reference, so the scene writes into the caller's own vector.
    return PhysicsScene::Instance().CircleCastAll(origin, radius, direction, distance, layerMask, hits);
}

float TopWithin(Vec2 lower, Vec2 upper, LayerMask layerMask) {
    return PhysicsScene::Instance().TopWithin(lower, upper, layerMask);
}

void SyncTransforms() { PhysicsScene::Instance().SyncTransforms(); }

}  // namespace Physics
