#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class GameObject;
struct Prefab;

// Short-lived scene objects (track pieces, coins, puffs, ghosts, banners) are parked and reused
// instead of being created and destroyed: one pool per template prefab, made on first use.
class SimplePool {
public:
    static constexpr int DEFAULT_POOL_SIZE = 3;

    class Pool;

    // Marks an instance with the pool that made it.
    class PoolMember : public Component {
    public:
        Pool* myPool = nullptr;
        bool isParked = false;
    };

    class Pool {
    public:
        Pool(const Prefab& prefab, int initialQty);
        GameObject& Spawn(Vec3 position, float rotationDegrees);
        void Despawn(GameObject& instance, PoolMember& member);
        [[nodiscard]] size_t ParkedCount() const { return inactive.size(); }

        int nextId = 1;

    private:
        const Prefab& prefab;
        std::vector<Ref<GameObject>> inactive;
    };

    // Ensures `qty` parked instances of the template exist.
    static void Preload(const Prefab& prefab, int qty);
    static GameObject& Spawn(const Prefab& prefab, Vec3 position, float rotationDegrees = 0);
    static void Despawn(GameObject& instance);
    // Parked instances of a template that have not been destroyed meanwhile are counted too.
    [[nodiscard]] static size_t ParkedCount(const Prefab& prefab);

private:
    static Pool& Init(const Prefab& prefab, int qty);
    static inline std::map<const Prefab*, std::unique_ptr<Pool>> pools;
};
