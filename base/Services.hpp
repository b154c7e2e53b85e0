#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "base/Singleton.hpp"
#include "engine/core/TypeName.hpp"

// The game's services that are plain objects rather than components on a scene object: the save,
// the wallet's run state, the cosmetic catalogue, ... Each keeps its state in its own members. They
// are made in one place, in a fixed order, as the game starts (scenes/GameServices); a folder below
// scenes/ only declares its service. Asking for one that was not made stops the run, naming it. The
// one reset for the tests drops them all and makes them afresh, so no piece of state can be left out
// of the reset. Main thread only.
class Services {
public:
    // Every service derives from this, so the registry can drop it.
    class Base {
    public:
        Base() = default;
        Base(const Base&) = default;
        Base(Base&&) = default;
        Base& operator=(const Base&) = default;
        Base& operator=(Base&&) = default;
        virtual ~Base() = default;
    };

    // The service made at start-up; stops the run, naming it, when there is none.
    template <class T>
    [[nodiscard]] static T& Get() {
        if (T* made = Slot<T>::instance) return *made;
        ServiceMissing(TypeName<T>());
    }

    template <class T>
    [[nodiscard]] static bool Has() {
        return Slot<T>::instance != nullptr;
    }

    // Makes the service unless it is made already; the order of the first calls is the order they are
    // made in, and the reverse of the order they are dropped in.
    template <class T>
    static T& Make() {
        if (T* made = Slot<T>::instance) return *made;
        auto service = std::make_unique<T>();
        T& made = *service;
        Made().push_back({std::move(service), &Forget<T>});
        Slot<T>::instance = &made;
        return made;
    }

    // One service put back as it is when first made, in the same place (a test's "as a fresh start
    // would find it"); made if it was not.
    template <class T>
    static T& Remake() {
        if (T* made = Slot<T>::instance) {
            *made = T();
            return *made;
        }
        return Make<T>();
    }

    // Drops every service, the last made first.
    static void DropAll() { DropAllOf(Made()); }

private:
    template <class T>
    struct Slot {
        static inline T* instance = nullptr;
    };
    struct Entry {
        std::unique_ptr<Base> service;
        void (*forget)();
    };

    static void DropAllOf(std::vector<Entry>& made) {
        while (!made.empty()) {
            made.back().forget();
            made.pop_back();
        }
    }

    template <class T>
    static void Forget() {
        Slot<T>::instance = nullptr;
    }

    // Dropped in order at exit too, so no slot outlives its service.
    struct Registry {
        std::vector<Entry> made;
        Registry() = default;
        Registry(const Registry&) = delete;
        Registry& operator=(const Registry&) = delete;
        ~Registry() { DropAllOf(made); }
    };

    static std::vector<Entry>& Made() {
        static Registry registry;
        return registry.made;
    }
};

// A plain service's accessor: T::Instance() is the one made at start-up.
template <class T>
class Service : public Services::Base {
public:
    [[nodiscard]] static T& Instance() { return Services::Get<T>(); }
};
