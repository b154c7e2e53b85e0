#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TypeName.hpp"
#include "engine/core/World.hpp"

// A service used before the game's services were started is a fault in the start-up, not something
// to patch over by making one there and then: the run stops, naming the service.
[[noreturn]] inline void ServiceMissing(std::string_view name) {
    std::fprintf(stderr, "flipwheel: the service %.*s is used before the game's services were started\n",
                 static_cast<int>(name.size()), name.data());
    std::fflush(stderr);
    std::abort();
}

// The single-instance accessor of a service that outlives the scenes. The services are made once,
// at start-up, in a fixed order (scenes/GameServices); this finds the one made, never makes one.
// A service derives from Singleton<ItsOwnType>.
template <class T>
class Singleton : public Component {
public:
    // The one instance, or nullptr while the application quits.
    [[nodiscard]] static T* Instance() {
        World* world = World::Current();
        if (!world || world->IsQuitting()) return nullptr;
        if (m_ShuttingDown && m_ShutDownWorld == world->Serial()) return nullptr;
        if (T* existing = m_Instance.Get()) return existing;
        if (T* placed = world->FindObjectOfType<T>()) {
            m_Instance = placed;
            return placed;
        }
        ServiceMissing(TypeName<T>());
    }

    void OnApplicationQuit() override {
        m_ShuttingDown = true;
        m_ShutDownWorld = GetWorld().Serial();
    }

private:
    static inline Ref<T> m_Instance;
    static inline bool m_ShuttingDown = false;
    // The world that quit: a later world (the next test, say) starts afresh.
    static inline uint64_t m_ShutDownWorld = 0;
};
