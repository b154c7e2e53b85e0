/*
 * Assembles scene objects from engine components with the game's shared settings. The helpers
 * build on one another: MakeElement creates and places a child, AddImage and AddText give it
 * content, and buttons, popups and the save notice are put together from these. Each helper
 * returns a reference to what it made, for the caller to adjust or wire. Popups, the changer's
 * overlay and the save banner start inactive, so something else has to switch them on.
 */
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
#include "screens/CustomButton.hpp"
#include "engine/platform/Translations.hpp"
#include "base/PlayerSettings.hpp"
#include "screens/SaveNotice.hpp"
#include "base/SceneChanger.hpp"
#include "base/TextMaterials.hpp"
#include "base/UITransitions.hpp"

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
    // Half the view's height: 720 * 0.5 = 360, so the camera sees 720 world units from bottom to
    // top, the height of the canvas layout.
    camera.orthographicSize = REFERENCE_RESOLUTION.y * 0.5f;
    camera.backgroundColor = background;
    return object;
}

GameObject& MakeBackdrop(Scene& scene, std::string_view artName) {
    GameObject& object = scene.CreateObject("Backdrop");
    object.GetTransform().localPosition = {0, 0, 10};
    auto& renderer = object.AddComponent<SpriteRenderer>(Sprite::Load(artName));
    // A low order keeps the picture behind sprites with a higher one. No size is set here, as
    // CameraBackdrop keeps it covering the camera.
    renderer.sortingOrder = BACKDROP_SORTING_ORDER;
    object.AddComponent<CameraBackdrop>();
    return object;
}

GameObject& MakeCanvas(Scene& scene, std::string name, int sortingOrder) {
    GameObject& object = scene.CreateObject(std::move(name));
    object.AddComponent<RectTransform>();
    auto& canvas = object.AddComponent<Canvas>();
    canvas.referenceResolution = REFERENCE_RESOLUTION;
    // Every screen is laid out for 1280 x 720: that much always fits, whatever the window's shape.
    canvas.expandsToFit = true;
    canvas.sortingOrder = sortingOrder;
    canvas.textScale = PlayerSettings::TextScale();
    return object;
}

// With anchor {1, 1}, position {-50, -50} and size {60, 60}, the centre is 50 units left of and
// below the parent's top right corner, leaving 20 units to each edge.
GameObject& MakeElement(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& object = parent.CreateChild(std::move(name));
    object.AddComponent<RectTransform>().Place(anchor, position, size);
    return object;
}

// Leaves raycastTarget as the component sets it, so art that must not catch clicks needs it turned
// off by the caller, as AddPicture does.
Image& AddImage(GameObject& element, std::string_view artName) {
    return element.AddComponent<Image>(Sprite::Load(artName));
}

Image& AddPicture(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view artName) {
    Image& image = AddImage(MakeElement(parent, std::move(name), {0.5f, 0.5f}, position, size), artName);
    image.raycastTarget = false;
    image.preserveAspect = true;
    return image;
}

CustomButton& AddLabelledButton(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                                std::string_view artName, std::string caption, float fontSize) {
    GameObject& element = MakeElement(parent, std::move(name), anchor, position, size);
    AddImage(element, artName);
    auto& button = element.AddComponent<CustomButton>();
    // The caption is a child that fills the button; AddText makes it ignore pointer events, so a
    // click on the letters still reaches the button.
    GameObject& label = element.CreateChild("Label");
    label.AddComponent<RectTransform>().Stretch();
    AddText(label, std::move(caption), fontSize, TextMaterials::Outline3D());
    return button;
}

GameObject& MakePopup(GameObject& parent, std::string name, Vec2 boxSize, std::string_view boxArt, float dimAlpha) {
    GameObject& popup = parent.CreateChild(std::move(name));
    popup.AddComponent<RectTransform>().Stretch();
    GameObject& overlay = popup.CreateChild("Overlay");
    overlay.AddComponent<RectTransform>().Stretch();
    overlay.AddComponent<Image>().color = {0, 0, 0, dimAlpha};
    overlay.AddComponent<UITransitions>();
    GameObject& box = MakeElement(popup, "Box", {0.5f, 0.5f}, {0, 0}, boxSize);
    AddImage(box, boxArt);
    auto& boxTransition = box.AddComponent<UITransitions>();
    boxTransition.fadeOnEnable = false;
    boxTransition.scaleOnEnable = true;
    // Only the root is switched off: Overlay and Box stay active in themselves, so activating the
    // root enables both and starts their transitions together.
    popup.SetActive(false);
    return popup;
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
    // The overlay is a child because it is switched off while idle; the changer's component sits
    // on the parent, which stays active.
    GameObject& overlay = object.CreateChild("BlackOverlay");
    overlay.AddComponent<RectTransform>().Stretch();
    auto& canvas = overlay.AddComponent<Canvas>();
    canvas.referenceResolution = REFERENCE_RESOLUTION;
    canvas.sortingOrder = OVERLAY_SORTING_ORDER;
    overlay.AddComponent<Image>().color = {0, 0, 0, 1};
    auto& group = overlay.AddComponent<CanvasGroup>();
    // Starts transparent as well as inactive, so switching it on shows nothing until its alpha is
    // raised.
    group.alpha = 0;
    changer.blackOverlay = group;
    overlay.SetActive(false);
    return object;
}

GameObject& MakeSaveNotice(Scene& scene) {
    // One above the changer's overlay, 1001, so the warning can be read even over a black screen.
    // The component sits on the canvas object, which stays active while only the banner is
    // switched.
    GameObject& object = MakeCanvas(scene, "SaveNoticeCanvas", OVERLAY_SORTING_ORDER + 1);
    auto& notice = object.AddComponent<SaveNotice>();
    // A dark strip across the top so the line reads over any screen; clicks go through to the buttons below.
    GameObject& banner = MakeElement(object, "Banner", {0.5f, 1}, {0, -22}, {REFERENCE_RESOLUTION.x, 44});
    auto& strip = banner.AddComponent<Image>();
    strip.color = {0.08f, 0.1f, 0.16f, 0.82f};
    strip.raycastTarget = false;
    GameObject& label = MakeElement(banner, "Label", {0.5f, 0.5f}, {0, 0}, {REFERENCE_RESOLUTION.x - 40, 40});
    AddText(label, Translations::Get(SaveNotice::TERM), 24, TextMaterials::BlackOutline(), {1, 0.62f, 0.5f, 1});
    banner.SetActive(false);
    notice.banner = banner;
    return object;
}

}  // namespace SceneKit
