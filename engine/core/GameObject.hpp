#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

class Scene;
class World;
struct Prefab;

// A scene object: a name, a tag, a physics layer, a transform, components and children.
// It owns its components and children; the scene owns its root objects. Create objects through
// the world or a scene, never with new.
class GameObject : public Tracked {
public:
    GameObject(World& ownerWorld, Scene& ownerScene, std::string objectName);
    ~GameObject() override;

    [[nodiscard]] const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    // The tag of an object never given one.
    static constexpr std::string_view DEFAULT_TAG = "Untagged";

    [[nodiscard]] const std::string& Tag() const { return tag; }
    void SetTag(std::string newTag);
    [[nodiscard]] bool CompareTag(std::string_view other) const { return tag == other; }
    [[nodiscard]] int Layer() const { return layer; }
    void SetLayer(int newLayer) { layer = newLayer; }

    [[nodiscard]] Transform& GetTransform() { return transform; }
    [[nodiscard]] const Transform& GetTransform() const { return transform; }

    [[nodiscard]] bool ActiveSelf() const { return isActiveSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const { return isActiveInHierarchy; }
    void SetActive(bool isActive);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        AttachComponent(std::move(component));
        return added;
    }
    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->isDestroyRequested) return match;
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !isActiveInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !isActiveInHierarchy) return;
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) out.push_back(match);
        }
        for (const auto& child : children) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const GameObject* object = this; object; object = object->parent) {
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    [[nodiscard]] GameObject* Parent() const { return parent; }
    [[nodiscard]] size_t ChildCount() const { return children.size(); }
    [[nodiscard]] GameObject& Child(size_t index) const { return *children.at(index); }
    // A descendant by name, or by a path of names separated by '/'.
    [[nodiscard]] GameObject* FindChild(std::string_view path) const;
    GameObject& CreateChild(std::string childName);
    // Moves this object under `newParent` (nullptr: a root of the parent's scene). With
    // `worldPositionStays` its world position and rotation are kept.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    [[nodiscard]] bool IsChildOf(const GameObject& ancestor) const;
    // Position among its siblings; the canvas draws siblings in this order.
    [[nodiscard]] size_t SiblingIndex() const;
    void SetAsLastSibling();

    [[nodiscard]] Scene& GetScene() const { return *scene; }
    [[nodiscard]] World& GetWorld() const { return world; }
    [[nodiscard]] bool IsDestroyRequested() const { return isDestroyRequested; }
    // The prefab this object was instantiated from, or nullptr.
    [[nodiscard]] const Prefab* GetPrefab() const { return prefab; }

private:
    friend class Scene;
    friend class World;

    void AttachComponent(std::unique_ptr<Component> component);
    std::vector<std::unique_ptr<GameObject>>& SiblingList();
    std::unique_ptr<GameObject> DetachFromParent();
    void SetSceneRecursive(Scene& newScene);
    void CollectHierarchyChanges(bool parentActive, std::vector<Ref<GameObject>>& changed);

    World& world;
    Scene* scene;
    std::string name;
    std::string tag{DEFAULT_TAG};
    int layer = 0;
    Transform transform{*this};
    bool isActiveSelf = true;
    bool isActiveInHierarchy = true;
    bool isDestroyRequested = false;
    GameObject* parent = nullptr;
    const Prefab* prefab = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<GameObject>> children;
};

