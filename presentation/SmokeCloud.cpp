/*
 * Builds the smoke puff as a prefab and ends its life. The prefab's root carries SmokeCloud, while
 * its child "Puff" holds the renderer and a ClipPlayer whose clip sets picture and opacity from
 * its progress. Awake finds that player, and Update polls it and hands the whole object to
 * SimplePool once progress reaches 1.
 */
#include "presentation/SmokeCloud.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/render/ClipPlayer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "base/SimplePool.hpp"

const Prefab& SmokeCloud::PuffPrefab() {
    static const Prefab& prefab = Prefabs::Register("SmokeCloud", [](GameObject& root) {
        GameObject& puff = root.CreateChild("Puff");
        // Spawned at the bike's centre: the cloud sits down at the wheels and is about as long as the bike.
        puff.GetTransform().localPosition = {0, -50, 0};
        puff.GetTransform().localScale = {2.2f, 2.2f, 1};
        puff.AddComponent<SpriteRenderer>(Sprite::Load("fx/smoke_puff_1"));
        const std::array<Sprite, 4> frames{Sprite::Load("fx/smoke_puff_1"), Sprite::Load("fx/smoke_puff_2"),
                                           Sprite::Load("fx/smoke_puff_3"), Sprite::Load("fx/smoke_puff_4")};
        AnimationClip clip;
        clip.name = "Puff";
        clip.durationSeconds = PUFF_SECONDS;
        clip.apply = [frames](GameObject& object, float progress) {
            auto* shown = object.GetComponent<SpriteRenderer>();
            if (!shown) return;
            // Each picture covers a quarter of the clip: progress 0.6 gives 2.4, so index 2. At
            // progress 1 the product is 4, past the end of the array, and the cap holds it at 3.
            const size_t frame = std::min<size_t>(3, static_cast<size_t>(progress * 4));
            shown->sprite = frames[frame];
            // Squaring keeps the puff dense at first: opacity is still 0.75 halfway and reaches 0
            // at the end.
            shown->opacity = 1 - progress * progress;
        };
        puff.AddComponent<ClipPlayer>(std::move(clip));
        root.AddComponent<SmokeCloud>();
    });
    return prefab;
}

void SmokeCloud::Awake() {
    if (!animator) animator = Object().GetComponentInChildren<ClipPlayer>(true);
}

void SmokeCloud::Update() {
    const ClipPlayer* clip = animator.Get();
    if (clip && clip->Progress() >= 1) SimplePool::Despawn(Object());
}

void SmokeCloud::SetOrderInLayer(int order) {
    if (auto* renderer = Object().GetComponentInChildren<SpriteRenderer>(true)) renderer->sortingOrder = order;
}
