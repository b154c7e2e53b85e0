#pragma once

#include <functional>
#include <string>
#include <string_view>

class GameObject;

// A named factory that builds one object tree into a fresh root object. Instantiating a prefab is
// how templates are copied; the object pool keys its pools by prefab.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
};

// Prefabs registered by name at start-up, so scenes and data can refer to them by name.
// Registered prefabs live for the whole run; their addresses stay valid.
namespace Prefabs {

const Prefab& Register(std::string name, std::function<void(GameObject& root)> build);
[[nodiscard]] const Prefab* Find(std::string_view name);

}  // namespace Prefabs
