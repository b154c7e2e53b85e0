#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class World;

// One loaded scene: its name and its root objects, in hierarchy order.
class Scene {
public:
    Scene(World& ownerWorld, std::string sceneName) : world(ownerWorld), name(std::move(sceneName)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] World& GetWorld() const { return world; }
    GameObject& CreateObject(std::string objectName);
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }
    // A root object by name, or a path "Root/Child/Grandchild".
    [[nodiscard]] GameObject* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class World;

    World& world;
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
};

// Scenes by name: a scene is a function that builds its objects.
namespace Scenes {

using Builder = std::function<void(Scene& scene)>;
void Register(std::string name, Builder build);
[[nodiscard]] const Builder* Find(std::string_view name);
// Forgets every registered scene, so a test that builds its own world cannot load the game's
// scenes left registered by an earlier test in the same process.
void ResetForTests();

}  // namespace Scenes
