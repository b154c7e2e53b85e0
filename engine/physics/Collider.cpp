/*
 * Ties a component's life to the physics scene: enabling adds it, disabling parks it with its slot
 * kept, and destruction gives the slot back.
 */
#include "engine/physics/Collider.hpp"

#include "engine/physics/PhysicsScene.hpp"

Collider::~Collider() {
    if (sceneSlot >= 0) PhysicsScene::Instance().Remove(*this);
}

void Collider::SetOffset(Vec2 newOffset) {
    offset = newOffset;
    MarkShapeDirty();
}

void Collider::OnEnable() { PhysicsScene::Instance().Add(*this); }

void Collider::OnDisable() { PhysicsScene::Instance().Park(*this); }

void Collider::MarkShapeDirty() {
    if (sceneSlot >= 0) PhysicsScene::Instance().MarkShapeDirty(*this);
}
