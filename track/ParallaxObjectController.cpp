#include "track/ParallaxObjectController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "presentation/SimplePool.hpp"
#include "track/TemplateSize.hpp"

ParallaxObjectController::ParallaxObjectController() {
    objectList.reserve(EXPECTED_COPIES);
    renderers.reserve(EXPECTED_COPIES);
}

void ParallaxObjectController::Start() {
    if (!cam) cam = Camera::Main();
    if (const Camera* camera = cam.Get()) lastCamPosition = camera->GetTransform().Position();
    SpawnObjectAtEnd();
}

Vec2 ParallaxObjectController::SizeOf(GameObject& copy) {
    auto* measured = copy.GetComponent<TemplateSize>();
    return measured ? measured->Size() : Vec2{};
}

void ParallaxObjectController::AddDeadzone(int left, int right) { deadzones.emplace_back(left, right); }

void ParallaxObjectController::SetRandomSprite(GameObject& copy) {
    if (sprites.empty()) return;
    auto* renderer = copy.GetComponent<SpriteRenderer>();
    if (!renderer) return;
    // Every picture of the list is used, the last one too.
    renderer->sprite = sprites[static_cast<size_t>(Random::Range(0, static_cast<int>(sprites.size())))];
}

void ParallaxObjectController::SpawnObjectAtEnd() {
    if (!layerTemplate) {
        Log::Error("Backdrop layer '{}' has no template to repeat.", Object().Name());
        return;
    }
    GameObject& copy = SimplePool::Spawn(*layerTemplate, GetTransform().Position());
    SetRandomSprite(copy);
    if (copy.Parent() != &Object()) copy.SetParent(&Object(), false);
    copy.GetTransform().localScale = {1, 1, 1};
    copy.GetTransform().localRotationDegrees = 0;
    const Vec2 size = SizeOf(copy);
    for (const Deadzone& zone : deadzones) {
        if (static_cast<float>(zone.left) < nextPosition.x && nextPosition.x < static_cast<float>(zone.right)) {
            nextPosition.x = static_cast<float>(zone.right);
        }
    }
    copy.GetTransform().localPosition = nextPosition + Vec3{size.x * 0.5f, 0, 0};
    const Vec3 shift{positionRandomness.x * Random::Range(-1.f, 1.f), positionRandomness.y * Random::Range(-1.f, 1.f), 0};
    copy.GetTransform().SetPosition(copy.GetTransform().Position() + shift);
    nextPosition.x += size.x + static_cast<float>(horizontalDistance);
    objectList.emplace_back(copy);
    if (auto* own = copy.GetComponent<SpriteRenderer>()) Register(*own);
    for (size_t i = 0; i < copy.ChildCount(); ++i) {
        if (auto* child = copy.Child(i).GetComponent<SpriteRenderer>()) Register(*child);
    }
    SetAlpha(alpha);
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
    if (!objectList.empty()) {
        GameObject& first = *objectList.front();
        if (first.GetTransform().Position().x + SizeOf(first).x < viewLeft) {
            SimplePool::Despawn(first);
            objectList.erase(objectList.begin());
            if (objectList.empty()) SpawnObjectAtEnd();
        }
    }
    if (objectList.empty()) return;
    GameObject& last = *objectList.back();
    if (last.GetTransform().Position().x < viewRight) {
        nextPosition.x = last.GetTransform().localPosition.x + SizeOf(last).x * 0.5f + static_cast<float>(horizontalDistance);
        SpawnObjectAtEnd();
    }
}
