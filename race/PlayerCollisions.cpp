/*
 * Turns contact between a bike's circle and tagged pickups into score changes. Start looks up the
 * circle and the score; Update places the circle in world space, sweeps it, and passes a pickup's
 * first hit both to the pickup and to the score.
 */
#include "race/PlayerCollisions.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/physics/CircleCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "race/Coin.hpp"
#include "race/PlayerScore.hpp"
#include "race/RewardBox.hpp"

void PlayerCollisions::Start() {
    circleCollider = Object().GetComponentInChildren<CircleCollider>(true);
    playerScore = Object().GetComponent<PlayerScore>();
}

void PlayerCollisions::Update() {
    const CircleCollider* circle = circleCollider.Get();
    PlayerScore* score = playerScore.Get();
    // A race that is over for the player (a crash) picks nothing up: its coins are counted already.
    if (!circle || !score || !score->IsCounting()) return;
    const Transform& transform = circle->GetTransform();
    const Vec3 centre = transform.TransformPoint(Vec3{circle->Offset(), 0});
    const Vec3 scale = transform.LossyScale();
    // The larger axis scale wins and its sign is dropped: radius 10 under scale (-2, 1) sweeps
    // with radius 20.
    const float radius = circle->Radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
    static const LayerMask pickups = PhysicsLayers::GetMask({PICKUP_LAYER});
    Physics::CircleCastAll(centre.XY(), radius, {0, 1}, 1, pickups, hits);
    for (const RaycastHit& hit : hits) {
        const Collider* collider = hit.collider.Get();
        if (!collider) continue;
        GameObject& object = collider->Object();
        if (!object.CompareTag("Coin") && !object.CompareTag("RewardBox")) continue;
        // The circle can overlap one pickup for several frames, so the award depends on
        // IsFirstHit, asked before HitByPlayer is called.
        if (Coin* coin = object.GetComponent<Coin>(); coin && coin->IsFirstHit()) {
            coin->HitByPlayer();
            score->AddCoin(1, true);
            continue;
        }
        if (RewardBox* box = object.GetComponent<RewardBox>(); box && box->IsFirstHit()) {
            box->HitByPlayer();
            score->SetRewardBox(true);
        }
    }
}
