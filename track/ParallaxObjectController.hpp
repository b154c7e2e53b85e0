#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/LocalRandom.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "track/Deadzone.hpp"

class Camera;
class GameObject;
class SpriteRenderer;
struct Prefab;

// One endless backdrop layer: pooled copies of a template laid left to right just beyond the
// view's right edge and handed back once they leave on the left, the layer following a share of
// the camera's motion so that far layers drift slowly.
class ParallaxObjectController : public Component {
public:
    // Copies at once on screen, plus some; the lists never allocate once warm.
    static constexpr size_t EXPECTED_COPIES = 48;
    // A bound on the copies laid at either end in one frame, should a jump of the camera ask for many.
    static constexpr int MAX_SPAWNS_PER_FRAME = 8;

    const Prefab* layerTemplate = nullptr;
    std::vector<Sprite> sprites;
    int horizontalDistance = 0;
    Vec3 positionRandomness{};
    // 1 keeps the layer fixed on screen, 0 fixed in the world.
    Vec2 parallaxFactor{1, 1};
    Ref<Camera> cam;

    ParallaxObjectController();

    void Start() override;
    // After the camera rig has moved for this frame (it comes earlier in the scene), so the
    // layers glide with it instead of stepping at the physics rate.
    void LateUpdate() override;
    [[nodiscard]] bool OnlyServesTheEye() const override { return true; }

    void AddDeadzone(int left, int right);
    void SetAlpha(float num);
    void SpawnObjectAtEnd();
    void SetRandomSprite(GameObject& copy);

    [[nodiscard]] float Alpha() const { return alpha; }
    [[nodiscard]] const std::vector<Deadzone>& Deadzones() const { return deadzones; }
    [[nodiscard]] const std::vector<Ref<GameObject>>& Copies() const { return objectList; }
    [[nodiscard]] Vec3 NextPosition() const { return nextPosition; }
    void SetNextPosition(Vec3 position) { nextPosition = position; }

private:
    struct RegisteredRenderer {
        Ref<SpriteRenderer> renderer;
        float ownAlpha = 1;
    };

    void Register(SpriteRenderer& renderer);
    // A copy from the pool, under this layer, with a picture and the layer's opacity; placed by the caller.
    GameObject* TakeCopy();
    void SpawnObjectAtStart();
    void Shake(GameObject& copy);
    [[nodiscard]] static Vec2 SizeOf(GameObject& copy);
    // One world unit along x in the layer's own units: the copies' sizes are measured in the world.
    [[nodiscard]] float WorldToLocalX() const;
    // In [0, 1): the layer's own stream, so cosmetic draws never disturb the shared generator.
    float NextUnit() { return random.NextUnit(); }

    float alpha = 1;
    LocalRandom random;
    Vec2 camSize{};
    Vec3 lastCamPosition{};
    std::vector<Deadzone> deadzones;
    Vec3 nextPosition{};
    std::vector<Ref<GameObject>> objectList;
    std::vector<RegisteredRenderer> renderers;
};
