/*
 * Reuses prefab instances instead of destroying them, with one pool per prefab address held in a
 * static map. Spawning pops parked instances off that pool's stack until a live one turns up, else
 * instantiates one and tags it with its pool; despawning follows the tag back to the stack. The
 * stacks hold references that can go null when a scene ends.
 */
#include "base/SimplePool.hpp"

#include <fmt/format.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/World.hpp"

SimplePool::Pool::Pool(const Prefab& templatePrefab, int initialQty) : prefab(templatePrefab) {
    inactive.reserve(static_cast<size_t>(std::max(initialQty, 0)));
}

GameObject& SimplePool::Pool::Spawn(Vec3 position, float rotationDegrees) {
    GameObject* instance = nullptr;
    PoolMember* member = nullptr;
    // Parked instances may have been destroyed with their scene; those are dropped.
    while (!member && !inactive.empty()) {
        instance = inactive.back().Get();
        inactive.pop_back();
        member = instance ? instance->GetComponent<PoolMember>() : nullptr;
    }
    if (!member) {
        World& world = *World::Current();
        instance = &world.Instantiate(prefab, position, rotationDegrees);
        instance->SetName(fmt::format("{} ({})", prefab.name, nextId++));
        member = &instance->AddComponent<PoolMember>();
        // Set once here; a reused instance keeps its tag.
        member->myPool = this;
    }
    member->isParked = false;
    instance->GetTransform().SetPosition(position);
    instance->GetTransform().SetRotationDegrees(rotationDegrees);
    instance->SetActive(true);
    return *instance;
}

void SimplePool::Pool::Despawn(GameObject& instance, PoolMember& member) {
    member.isParked = true;
    instance.SetActive(false);
    inactive.emplace_back(instance);
}

SimplePool::Pool& SimplePool::Init(const Prefab& prefab, int qty) {
    // The key is the prefab's address and the pool keeps a reference to it, so a prefab must
    // outlive its pool. An existing pool ignores qty.
    auto found = pools.find(&prefab);
    if (found != pools.end()) return *found->second;
    return *pools.emplace(&prefab, std::make_unique<Pool>(prefab, qty)).first->second;
}

void SimplePool::Preload(const Prefab& prefab, int qty) {
    Pool& pool = Init(prefab, qty);
    std::vector<GameObject*> spawned;
    spawned.reserve(static_cast<size_t>(std::max(qty, 0)));
    // Spawns them all before parking any: parked one by one, the same instance would be popped
    // each time. With 2 parked and qty 5, Spawn reuses 2 and makes 3.
    for (int i = 0; i < qty; ++i) spawned.push_back(&pool.Spawn({}, 0));
    for (GameObject* instance : spawned) Despawn(*instance);
}

GameObject& SimplePool::Spawn(const Prefab& prefab, Vec3 position, float rotationDegrees) {
    return Init(prefab, DEFAULT_POOL_SIZE).Spawn(position, rotationDegrees);
}

void SimplePool::Despawn(GameObject& instance) {
    PoolMember* member = instance.GetComponent<PoolMember>();
    if (!member || !member->myPool) {
        Log::Info("Object '{}' wasn't spawned from a pool. Destroying it instead.", instance.Name());
        instance.GetWorld().Destroy(instance);
        return;
    }
    // A parked instance is already on its stack; parking it twice would hand it out twice.
    if (member->isParked) return;
    member->myPool->Despawn(instance, *member);
}

size_t SimplePool::ParkedCount(const Prefab& prefab) {
    auto found = pools.find(&prefab);
    return found == pools.end() ? 0 : found->second->ParkedCount();
}
