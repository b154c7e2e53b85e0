#include "scenes/SceneKit.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "screens/CameraBackdrop.hpp"
#include "screens/SceneChanger.hpp"

namespace SceneKit {

namespace {
// Drawn above every screen of the game, popups included.
constexpr int OVERLAY_SORTING_ORDER = 1000;
constexpr int BACKDROP_SORTING_ORDER = -100;
}  // namespace

GameObject& MakeCamera(Scene& scene, Color background) {
    GameObject& object = scene.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.GetTransform().localPosition = {0, 0, -10};
    auto& camera = object.AddComponent<Camera>();
    camera.orthographicSize = REFERENCE_RESOLUTION.y * 0.5f;
    camera.backgroundColor = background;
    return object;
}

GameObject& MakeBackdrop(Scene& scene, std::string_view artName) {
    GameObject& object = scene.CreateObject("Backdrop");
    object.GetTransform().localPosition = {0, 0, 10};
    auto& renderer = object.AddComponent<SpriteRenderer>(Sprite::Load(artName));
    renderer.sortingOrder = BACKDROP_SORTING_ORDER;
    object.AddComponent<CameraBackdrop>();
    return object;
}

GameObject& MakeCanvas(Scene& scene, std::string name, int sortingOrder) {
    GameObject& object = scene.CreateObject(std::move(name));
    object.AddComponent<RectTransform>();
    auto& canvas = object.AddComponent<Canvas>();
    canvas.referenceResolution = REFERENCE_RESOLUTION;
    canvas.sortingOrder = sortingOrder;
    return object;
}

GameObject& MakeElement(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& object = parent.CreateChild(std::move(name));
    object.AddComponent<RectTransform>().Place(anchor, position, size);
    return object;
}

Image& AddImage(GameObject& element, std::string_view artName) {
    return element.AddComponent<Image>(Sprite::Load(artName));
}

Text& AddText(GameObject& element, std::string text, float fontSize, const TextMaterial& material, Color color) {
    auto& label = element.AddComponent<Text>(std::move(text));
    label.fontSize = fontSize;
    label.material = material;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

GameObject& MakeSceneChanger(Scene& scene) {
    GameObject& object = scene.CreateObject("SceneChanger");
    auto& changer = object.AddComponent<SceneChanger>();
    GameObject& overlay = object.CreateChild("BlackOverlay");
    overlay.AddComponent<RectTransform>().Stretch();
    auto& canvas = overlay.AddComponent<Canvas>();
    canvas.referenceResolution = REFERENCE_RESOLUTION;
    canvas.sortingOrder = OVERLAY_SORTING_ORDER;
    overlay.AddComponent<Image>().color = {0, 0, 0, 1};
    auto& group = overlay.AddComponent<CanvasGroup>();
    group.alpha = 0;
    changer.blackOverlay = group;
    overlay.SetActive(false);
    return object;
}

}  // namespace SceneKit
