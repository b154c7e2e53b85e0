/*
 * Prepares a ramp piece for its lanes and for reuse. Awake copies the main edge into the other
 * lanes and notes where the coin container rests; MoveCoinsToCorrectLane shifts the container from
 * that rest position, and RestorePickups brings back the coins and boxes under it.
 */
#include "race/Ramp.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/EdgeCollider.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "race/Coin.hpp"
#include "race/PickupFloatAway.hpp"
#include "race/RewardBox.hpp"

void Ramp::Awake() {
    if (!collidersCopied) CopyColliderToAllLanes(static_cast<float>(numberOfLanes), laneSpacing);
    GameObject* coins = coinContainer.Get();
    // A start position of exactly zero counts as not set; an authored one is kept.
    if (coins && coinStartPos == Vec3{}) coinStartPos = coins->GetTransform().localPosition;
}

void Ramp::CopyColliderToAllLanes(float lanes, Vec3 spacing) {
    const EdgeCollider* main = mainCollider.Get();
    if (!main) {
        Log::Error("Ramp '{}' has no main collider to copy into the lanes.", Object().Name());
        return;
    }
    const Vec3 mainPosition = main->GetTransform().Position();
    // Lane 0 is the main collider itself. With 5 lanes and the default spacing, the copies sit
    // 192, 384, 576 and 768 above it.
    for (int i = 1; static_cast<float>(i) < lanes; ++i) {
        GameObject& copy = Object().CreateChild("Lane" + std::to_string(i));
        copy.SetLayer(PhysicsLayers::NameToLayer("Lane" + std::to_string(i)));
        copy.GetTransform().SetPosition(mainPosition + spacing * static_cast<float>(i));
        copy.GetTransform().localScale = {1, 1, 1};
        copy.AddComponent<EdgeCollider>(main->Points()).SetOffset(main->Offset());
    }
    // Reached only with a main collider, so a call that failed for lack of one can be repeated.
    collidersCopied = true;
}

void Ramp::MoveCoinsToCorrectLane(int lane) {
    if (GameObject* coins = coinContainer.Get()) {
        // Measured from the start position, not the current one, so repeated calls do not add up.
        coins->GetTransform().localPosition = coinStartPos + laneSpacing * static_cast<float>(lane);
    }
}

namespace {

// Walks the tree without collecting it, so laying a piece from a warm pool allocates nothing.
void RestoreUnder(GameObject& object) {
    if (auto* coin = object.GetComponent<Coin>()) {
        coin->Reset();
        PickupFloatAway::Restore(object);
    } else if (auto* box = object.GetComponent<RewardBox>()) {
        box->Reset();
        PickupFloatAway::Restore(object);
    }
    // There is no test for active objects here: a parked pickup is inactive and must still be
    // reached.
    for (size_t i = 0; i < object.ChildCount(); ++i) RestoreUnder(object.Child(i));
}

}  // namespace

void Ramp::RestorePickups() {
    if (GameObject* coins = coinContainer.Get()) RestoreUnder(*coins);
}
