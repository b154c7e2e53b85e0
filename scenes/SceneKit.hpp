#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/TextMaterial.hpp"

#include <string>
#include <string_view>

class GameObject;
class CustomButton;
class Image;
class Scene;
class Text;

// The building blocks the authored scenes are made of: camera, backdrop, canvas, interface
// elements, the scene changer with its overlay. The canvas's reference resolution is 1280x720.
namespace SceneKit {

inline constexpr Vec2 REFERENCE_RESOLUTION{1280, 720};

GameObject& MakeCamera(Scene& scene, Color background);
// A full-view picture behind everything, kept covering the camera.
GameObject& MakeBackdrop(Scene& scene, std::string_view artName);
GameObject& MakeCanvas(Scene& scene, std::string name, int sortingOrder = 0);
// An element pinned at `anchor` of its parent (0..1, from the bottom-left), its centre `position`
// canvas units away, `size` canvas units large.
GameObject& MakeElement(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
Image& AddImage(GameObject& element, std::string_view artName);
// A picture centred `position` away from its parent's centre, fitted into `size` without
// stretching; it lets pointer events through.
Image& AddPicture(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view artName);
// A button of the game: its art, and a caption filling it in the outlined style.
CustomButton& AddLabelledButton(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                                std::string_view artName, std::string caption, float fontSize);
// A popup as the game's popups are: a stretched child "Overlay" (a dimming image that fades) and
// a centred child "Box" (its panel art, scaling in); inactive until opened.
GameObject& MakePopup(GameObject& parent, std::string name, Vec2 boxSize, std::string_view boxArt, float dimAlpha);
// A text filling its element.
Text& AddText(GameObject& element, std::string text, float fontSize, const TextMaterial& material,
              Color color = Color::White());
// The scene changer and its black overlay (a top canvas, inactive until a change). The game makes
// one, with its services, in the scene that outlives the others.
GameObject& MakeSceneChanger(Scene& scene);
// A top canvas whose line says progress is not being saved, shown while the latest save failed;
// every scene has one, above the changer's overlay.
GameObject& MakeSaveNotice(Scene& scene);

}  // namespace SceneKit
