#include "track/ParallaxObjectController.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/core/Wiring.hpp"
#include "base/SimplePool.hpp"
#include "track/TemplateSize.hpp"

namespace {

constexpr std::string_view OWNER = "ParallaxObjectController";

}  // namespace

ParallaxObjectController::ParallaxObjectController() {
    objectList.reserve(EXPECTED_COPIES);
    renderers.reserve(EXPECTED_COPIES);
}

void ParallaxObjectController::Start() {
    // One draw from the shared generator, at a moment that is the same in every run of a track;
    // the copies then draw from the layer's own stream. How many copies a frame lays depends on
    // the window's size and the zoom, which must never change the track or the race.
    random.Seed(static_cast<uint32_t>(Random::Range(0, 1 << 30)) * 2u + 1u);
    if (!cam) cam = Camera::Main();
    if (const Camera* camera = Wiring::Required(cam, OWNER, "cam")) lastCamPosition = camera->GetTransform().Position();
    SpawnObjectAtEnd();
}

Vec2 ParallaxObjectController::SizeOf(GameObject& copy) {
    auto* measured = copy.GetComponent<TemplateSize>();
    return measured ? measured->Size() : Vec2{};
}

float ParallaxObjectController::WorldToLocalX() const {
    const float scale = GetTransform().LossyScale().x;
    return scale != 0 ? 1 / scale : 1;
}

void ParallaxObjectController::AddDeadzone(int left, int right) { deadzones.emplace_back(left, right); }

void ParallaxObjectController::SetRandomSprite(GameObject& copy) {
    if (sprites.empty()) return;
    auto* renderer = copy.GetComponent<SpriteRenderer>();
    if (!renderer) return;
    // Every picture of the list is used, the last one too.
    const auto index = static_cast<size_t>(NextUnit() * static_cast<float>(sprites.size()));
    renderer->sprite = sprites[std::min(index, sprites.size() - 1)];
}

GameObject* ParallaxObjectController::TakeCopy() {
    if (!layerTemplate) {
        Log::Error("Backdrop layer '{}' has no template to repeat.", Object().Name());
        return nullptr;
    }
    GameObject& copy = SimplePool::Spawn(*layerTemplate, GetTransform().Position());
    SetRandomSprite(copy);
    if (copy.Parent() != &Object()) copy.SetParent(&Object(), false);
    copy.GetTransform().localScale = {1, 1, 1};
    copy.GetTransform().localRotationDegrees = 0;
    if (auto* own = copy.GetComponent<SpriteRenderer>()) Register(*own);
    for (size_t i = 0; i < copy.ChildCount(); ++i) {
        if (auto* child = copy.Child(i).GetComponent<SpriteRenderer>()) Register(*child);
    }
    SetAlpha(alpha);
    return &copy;
}

void ParallaxObjectController::Shake(GameObject& copy) {
    const Vec3 shift{positionRandomness.x * (NextUnit() * 2 - 1), positionRandomness.y * (NextUnit() * 2 - 1), 0};
    copy.GetTransform().SetPosition(copy.GetTransform().Position() + shift);
}

void ParallaxObjectController::SpawnObjectAtEnd() {
    GameObject* copy = TakeCopy();
    if (!copy) return;
    const Vec2 size = SizeOf(*copy);
    for (const Deadzone& zone : deadzones) {
        if (static_cast<float>(zone.left) < nextPosition.x && nextPosition.x < static_cast<float>(zone.right)) {
            nextPosition.x = static_cast<float>(zone.right);
        }
    }
    // Sizes and the gap are in world units, the row is laid in the layer's own (scaled) units.
    const float toLocal = WorldToLocalX();
    copy->GetTransform().localPosition = nextPosition + Vec3{size.x * 0.5f * toLocal, 0, 0};
    Shake(*copy);
    nextPosition.x += (size.x + static_cast<float>(horizontalDistance)) * toLocal;
    objectList.emplace_back(*copy);
}

void ParallaxObjectController::SpawnObjectAtStart() {
    GameObject& first = *objectList.front();
    const float toLocal = WorldToLocalX();
    float right = first.GetTransform().localPosition.x - SizeOf(first).x * 0.5f * toLocal -
                  static_cast<float>(horizontalDistance) * toLocal;
    GameObject* copy = TakeCopy();
    if (!copy) return;
    const float width = SizeOf(*copy).x * toLocal;
    for (const Deadzone& zone : deadzones) {
        if (right - width < static_cast<float>(zone.right) && static_cast<float>(zone.left) < right) {
            right = static_cast<float>(zone.left);
        }
    }
    // On the row's own line, as copies laid at the end are.
    Vec3 position = nextPosition;
    position.x = right - width * 0.5f;
    copy->GetTransform().localPosition = position;
    Shake(*copy);
    objectList.insert(objectList.begin(), Ref<GameObject>(*copy));
}

void ParallaxObjectController::Register(SpriteRenderer& renderer) {
    const Ref<SpriteRenderer> ref(renderer);
    for (const RegisteredRenderer& known : renderers) {
        if (known.renderer == ref) return;
    }
    renderers.push_back({ref, renderer.opacity});
}

void ParallaxObjectController::SetAlpha(float num) {
    alpha = num;
    for (const RegisteredRenderer& known : renderers) {
        if (SpriteRenderer* renderer = known.renderer.Get()) renderer->opacity = num * known.ownAlpha;
    }
}

void ParallaxObjectController::LateUpdate() {
    const Camera* camera = cam.Get();
    if (!camera) return;
    camSize = {2 * camera->orthographicSize * camera->Aspect(), 2 * camera->orthographicSize};
    const Vec3 camPosition = camera->GetTransform().Position();
    GetTransform().Translate({(camPosition.x - lastCamPosition.x) * parallaxFactor.x,
                              (camPosition.y - lastCamPosition.y) * parallaxFactor.y, 0});
    lastCamPosition = camPosition;
    const float viewLeft = camPosition.x - camSize.x * 0.5f;
    const float viewRight = camPosition.x + camSize.x * 0.5f;

    // Copies handed back elsewhere (a scene change) are simply forgotten.
    std::erase_if(objectList, [](const Ref<GameObject>& copy) { return !copy; });
    if (objectList.empty()) SpawnObjectAtEnd();
    if (objectList.empty()) return;
    // Handed back only a view's width beyond the left edge, and laid again in front of the row
    // if the view still reaches past it: the camera zooms out as a bike flies high.
    const auto leftOf = [](GameObject& copy) { return copy.GetTransform().Position().x - SizeOf(copy).x * 0.5f; };
    const auto rightOf = [](GameObject& copy) { return copy.GetTransform().Position().x + SizeOf(copy).x * 0.5f; };
    while (objectList.size() > 1 && rightOf(*objectList.front()) < viewLeft - camSize.x) {
        SimplePool::Despawn(*objectList.front());
        objectList.erase(objectList.begin());
    }
    for (int added = 0; added < MAX_SPAWNS_PER_FRAME && leftOf(*objectList.front()) > viewLeft; ++added) {
        SpawnObjectAtStart();
    }
    for (int added = 0; added < MAX_SPAWNS_PER_FRAME && leftOf(*objectList.back()) < viewRight; ++added) {
        GameObject& last = *objectList.back();
        nextPosition.x = last.GetTransform().localPosition.x +
                         (SizeOf(last).x * 0.5f + static_cast<float>(horizontalDistance)) * WorldToLocalX();
        SpawnObjectAtEnd();
    }
}
