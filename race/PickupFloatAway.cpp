/*
 * Start runs the float-away as one linear 0-to-1 tween that lifts the pickup and fades its sprite,
 * and parks the pickup when the tween completes. Restore cancels that tween and shows the pickup
 * again. Both build the tween's name from the object's handle index, so the two spellings must
 * stay identical.
 */
#include "race/PickupFloatAway.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"

namespace {

constexpr float RISE = 100;
constexpr float DURATION_SECONDS = 0.25f;

}  // namespace

namespace PickupFloatAway {

void Start(GameObject& pickup) {
    const Ref<GameObject> target = pickup;
    const Vec3 from = pickup.GetTransform().Position();
    const Vec3 to = from + Vec3{0, RISE, 0};
    // Kept in local space, so the parking place stays right relative to the parent even if the
    // ramp moves during the tween.
    const Vec3 home = pickup.GetTransform().localPosition;
    Tweens::Float(pickup, "CoinTween" + std::to_string(pickup.GetHandle().index), 0.f, 1.f, DURATION_SECONDS,
                  Ease::Linear,
                  [target, from, to](float progress) {
                      GameObject* live = target.Get();
                      if (!live) return;
                      // QuadOut rises fast and then slows: at progress 0.5 the pickup is already
                      // 75 of its 100 units up, while its opacity is 0.5.
                      live->GetTransform().SetPosition(Math::Lerp(from, to, Evaluate(Ease::QuadOut, progress)));
                      if (auto* sprite = live->GetComponent<SpriteRenderer>()) sprite->opacity = 1 - progress;
                  })
        .OnComplete([target, home] {
            GameObject* live = target.Get();
            if (!live) return;
            live->SetActive(false);
            live->GetTransform().localPosition = home;
            if (auto* sprite = live->GetComponent<SpriteRenderer>()) sprite->opacity = 1;
        });
}

void Restore(GameObject& pickup) {
    Tweens::Cancel(pickup, "CoinTween" + std::to_string(pickup.GetHandle().index));
    if (auto* sprite = pickup.GetComponent<SpriteRenderer>()) sprite->opacity = 1;
    pickup.SetActive(true);
}

}  // namespace PickupFloatAway
