#pragma once

class GameObject;
class Scene;

// The scene's ad service: the facade, the desktop bridge with its video card, the notice panel,
// the test-mode panels and the overlay of the simulated ad, all on canvases above the screens.
namespace SceneAds {

GameObject& MakeAdService(Scene& scene);

}  // namespace SceneAds
