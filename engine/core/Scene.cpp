/*
 * Keeps a scene's root objects and the table of named builders; path lookup starts at the roots
 * and hands the rest of the path to the matching root.
 */
#include "engine/core/Scene.hpp"

#include <map>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

// Defaulted here, where GameObject is a complete type, because destroying the unique_ptr roots
// needs its destructor.
Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string objectName) {
    roots.push_back(std::make_unique<GameObject>(world, *this, std::move(objectName)));
    return *roots.back();
}

GameObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->Name() != head) continue;
        if (slash == std::string_view::npos) return root.get();
        // With two roots named A, a search for "A/B" that fails in the first goes on to the
        // second.
        if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

namespace Scenes {
namespace {

std::map<std::string, Builder, std::less<>>& Registry() {
    static std::map<std::string, Builder, std::less<>> registry;
    return registry;
}

}  // namespace

// Registering a name again replaces its builder.
void Register(std::string name, Builder build) { Registry()[std::move(name)] = std::move(build); }

const Builder* Find(std::string_view name) {
    auto& registry = Registry();
    auto found = registry.find(name);
    return found == registry.end() ? nullptr : &found->second;
}

void ResetForTests() { Registry().clear(); }

}  // namespace Scenes
