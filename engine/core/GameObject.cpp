/*
 * Keeps the object tree, in which a parent's child list or, for a root, the scene's root list owns
 * each object. Moving an object therefore means moving its owning pointer between two lists.
 * SetActive and SetParent share one path for activity: the cached flags of the whole subtree are
 * brought up to date first, and the objects that changed are then handed to the world in one
 * batch.
 */
#include "engine/core/GameObject.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"

GameObject::GameObject(World& ownerWorld, Scene& ownerScene, std::string objectName)
    : world(ownerWorld), scene(&ownerScene), name(std::move(objectName)) {}

// Components go before children so that no component outlives the objects it may point into.
// The world normally unregisters components first; this catches trees torn down without it.
GameObject::~GameObject() {
    world.CountTag(tag, -1);
    for (auto& component : components) world.Unregister(*component);
    components.clear();
    children.clear();
}

void GameObject::SetTag(std::string newTag) {
    if (newTag == tag) return;
    world.CountTag(tag, -1);
    world.CountTag(newTag, 1);
    tag = std::move(newTag);
}

void GameObject::SetActive(bool isActive) {
    if (isActiveSelf == isActive) return;
    isActiveSelf = isActive;
    World::HierarchyScratch changed(world);
    // A root has no parent to switch it off, so it counts as being under an active one.
    CollectHierarchyChanges(parent ? parent->isActiveInHierarchy : true, changed.objects);
    world.RefreshHierarchy(changed.objects);
}

// Lists parents before their children and stops at an object whose result stays the same, since
// nothing below it can change either. If a parent goes inactive while its child is already
// inactive by its own flag, the child's subtree is not visited.
void GameObject::CollectHierarchyChanges(bool parentActive, std::vector<Ref<GameObject>>& changed) {
    const bool nowActive = parentActive && isActiveSelf;
    if (nowActive == isActiveInHierarchy) return;
    isActiveInHierarchy = nowActive;
    changed.emplace_back(this);
    for (auto& child : children) child->CollectHierarchyChanges(nowActive, changed);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    // The owner must be set before the world sees the component, because IsActiveAndEnabled reads
    // through it.
    component->owner = this;
    Component& attached = *component;
    components.push_back(std::move(component));
    world.Register(attached);
    world.RefreshComponent(attached);
}

// Takes one path segment per level. Siblings may share a name, so a failed branch does not end the
// search: for "a/b", a first "a" without a "b" is passed over and the next "a" is tried.
GameObject* GameObject::FindChild(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : children) {
        if (child->name != head) continue;
        if (slash == std::string_view::npos) return child.get();
        if (GameObject* found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject& GameObject::CreateChild(std::string childName) {
    return world.CreateObject(std::move(childName), this);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() {
    return parent ? parent->children : scene->roots;
}

// The caller receives the only owning pointer, and dropping it destroys the object. The scene
// pointer is left as it was, which SetParent relies on when the new parent is null.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    auto& siblings = SiblingList();
    auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& sibling) { return sibling.get() == this; });
    assert(found != siblings.end() && "object missing from its parent's children");
    std::unique_ptr<GameObject> self = std::move(*found);
    siblings.erase(found);
    parent = nullptr;
    return self;
}

void GameObject::SetSceneRecursive(Scene& newScene) {
    scene = &newScene;
    for (auto& child : children) child->SetSceneRecursive(newScene);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* object = parent; object; object = object->parent) {
        if (object == &ancestor) return true;
    }
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    assert(newParent != this && !(newParent && newParent->IsChildOf(*this)) && "parenting would make a cycle");
    // World values depend on the parent chain, so they are read before the object is detached.
    const Vec3 worldPosition = transform.Position();
    const float worldRotation = transform.RotationDegrees();
    const Vec3 worldScale = transform.LossyScale();

    std::unique_ptr<GameObject> self = DetachFromParent();
    Scene& targetScene = newParent ? *newParent->scene : *scene;
    parent = newParent;
    (newParent ? newParent->children : targetScene.roots).push_back(std::move(self));
    if (&targetScene != scene) SetSceneRecursive(targetScene);

    if (worldPositionStays) {
        transform.SetPosition(worldPosition);
        transform.SetRotationDegrees(worldRotation);
        const Vec3 parentScale = newParent ? newParent->transform.LossyScale() : Vec3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 gives a local 3. A parent scale of 0 has no
        // inverse, so the world value is kept as the local one.
        auto divide = [](float value, float by) { return by != 0 ? value / by : value; };
        transform.localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                                divide(worldScale.z, parentScale.z)};
    }
    World::HierarchyScratch changed(world);
    // An active object moved under an inactive parent becomes inactive, and the reverse, even
    // though its own flag is unchanged.
    CollectHierarchyChanges(newParent ? newParent->isActiveInHierarchy : true, changed.objects);
    world.RefreshHierarchy(changed.objects);
}

size_t GameObject::SiblingIndex() const {
    const auto& siblings = parent ? parent->children : scene->roots;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return i;
    }
    return 0;
}

void GameObject::SetAsLastSibling() {
    auto& siblings = SiblingList();
    auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& sibling) { return sibling.get() == this; });
    // Moves this object to the end and keeps the others in order: with B moved, A B C D becomes A
    // C D B.
    std::rotate(found, found + 1, siblings.end());
}
