#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/Handle.hpp"

// A safe reference to an object or component: reads as none once its target is destroyed.
// Keep these, never raw pointers, across frames.
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* target) : handle(target ? static_cast<const Tracked*>(target)->GetHandle() : Handle{}) {}
    Ref(T& target) : handle(static_cast<const Tracked&>(target).GetHandle()) {}
    template <class U>
        requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    [[nodiscard]] T* Get() const {
        // Every T derives from Tracked, so the downcast from the table's entry is exact.
        return static_cast<T*>(Tracked::Resolve(handle));
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* target = Get();
        assert(target && "dereferencing a reference to a destroyed object");
        return target;
    }
    T& operator*() const { return *operator->(); }

    [[nodiscard]] Handle GetHandle() const { return handle; }
    bool operator==(const Ref& other) const { return handle == other.handle; }
    void Reset() { handle = {}; }

private:
    Handle handle;
};
