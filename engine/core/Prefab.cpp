/*
 * Keeps prefabs in a name-keyed map that is created on first use, so registration can run during
 * static initialisation. Each prefab is held by its own heap allocation, and a lookup returns a
 * pointer to it, or nullptr for an unknown name.
 */
#include "engine/core/Prefab.hpp"

#include <map>
#include <memory>

#include "engine/core/Log.hpp"

namespace Prefabs {
namespace {

std::map<std::string, std::unique_ptr<Prefab>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<Prefab>, std::less<>> registry;
    return registry;
}

}  // namespace

const Prefab& Register(std::string name, std::function<void(GameObject& root)> build) {
    auto& registry = Registry();
    auto found = registry.find(name);
    if (found != registry.end()) {
        // Replacing keeps the address, so pools keyed by this prefab stay valid.
        Log::Warn("Prefab '{}' registered twice; the later factory replaces the earlier.", name);
        found->second->build = std::move(build);
        return *found->second;
    }
    // The name is copied here because the next line moves it into the map key.
    auto prefab = std::make_unique<Prefab>(Prefab{name, std::move(build)});
    return *registry.emplace(std::move(name), std::move(prefab)).first->second;
}

const Prefab* Find(std::string_view name) {
    auto& registry = Registry();
    auto found = registry.find(name);
    return found == registry.end() ? nullptr : found->second.get();
}

}  // namespace Prefabs
