#pragma once

#include <mutex>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TypeName.hpp"
#include "engine/core/World.hpp"

// The single-instance accessor of a scene service: finds the instance placed in a loaded scene or
// makes one on first use. A service derives from Singleton<ItsOwnType>.
template <class T>
class Singleton : public Component {
public:
    // The one instance, or nullptr while the application quits (no instance is made then).
    [[nodiscard]] static T* Instance() {
        World* world = World::Current();
        if (!world || world->IsQuitting()) return nullptr;
        if (m_ShuttingDown && m_ShutDownWorld == world->Serial()) return nullptr;
        // The lock only guards creation; everything runs on the main thread. It is recursive
        // because a service's Awake may ask for its own instance while it is being made.
        std::lock_guard<std::recursive_mutex> guard(m_Lock);
        if (T* existing = m_Instance.Get()) return existing;
        if (T* placed = world->FindObjectOfType<T>()) {
            m_Instance = placed;
            return placed;
        }
        GameObject& object = world->CreateObject(std::string(TypeName<T>()) + " (Singleton)");
        world->DontDestroyOnLoad(object);
        T& created = object.AddComponent<T>();
        m_Instance = &created;
        return &created;
    }

    void OnApplicationQuit() override {
        m_ShuttingDown = true;
        m_ShutDownWorld = GetWorld().Serial();
    }

private:
    static inline Ref<T> m_Instance;
    static inline std::recursive_mutex m_Lock;
    static inline bool m_ShuttingDown = false;
    // The world that quit: a later world (the next test, say) starts afresh.
    static inline uint64_t m_ShutDownWorld = 0;
};
