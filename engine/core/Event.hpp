#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Handle.hpp"

// Identifies a handler added as a plain callable, for its removal.
using ListenerId = uint64_t;

// A multicast event. Handlers added as (target, method) or as a free function are removed by
// value: the same target and the same operation. A dispatch calls the handlers present when it
// began, even if one of them adds or removes handlers; the list is copied on change, not on call.
// A handler whose target is an engine object or component is skipped once that target is gone.
template <class... Args>
class Event {
public:
    template <class C>
    void Add(C& target, void (C::*method)(Args...)) {
        Entry entry = MakeEntry(target, method);
        C* raw = &target;
        if constexpr (std::is_base_of_v<Tracked, C>) {
            const Handle handle = static_cast<const Tracked&>(target).GetHandle();
            entry.call = [handle, method](Args... args) {
                if (auto* live = static_cast<C*>(Tracked::Resolve(handle))) (live->*method)(args...);
            };
        } else {
            entry.call = [raw, method](Args... args) { (raw->*method)(args...); };
        }
        Append(std::move(entry));
    }

    template <class C>
    void Remove(C& target, void (C::*method)(Args...)) {
        RemoveMatching(MakeEntry(target, method));
    }

    void Add(void (*function)(Args...)) {
        Entry entry = MakeKey(nullptr, function);
        entry.call = function;
        Append(std::move(entry));
    }
    void Remove(void (*function)(Args...)) { RemoveMatching(MakeKey(nullptr, function)); }

    // A lambda or other callable; it can only be removed by the id returned here.
    ListenerId Add(std::function<void(Args...)> callable) {
        Entry entry;
        entry.id = ++lastId;
        entry.call = std::move(callable);
        const ListenerId id = entry.id;
        Append(std::move(entry));
        return id;
    }
    void Remove(ListenerId id) {
        Entry key;
        key.id = id;
        RemoveMatching(key);
    }

    void Invoke(Args... args) const {
        // Holding the list keeps it alive while handlers replace it.
        const std::shared_ptr<const std::vector<Entry>> current = entries;
        if (!current) return;
        for (const Entry& entry : *current) entry.call(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    void Clear() { entries.reset(); }
    [[nodiscard]] size_t Count() const { return entries ? entries->size() : 0; }
    [[nodiscard]] bool IsEmpty() const { return Count() == 0; }

private:
    struct Entry {
        const void* target = nullptr;
        const std::type_info* operation = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> operationBytes{};
        ListenerId id = 0;
        std::function<void(Args...)> call;

        [[nodiscard]] bool SameAs(const Entry& other) const {
            if (id != 0 || other.id != 0) return id == other.id;
            return target == other.target && operation && other.operation &&
                   *operation == *other.operation && operationBytes == other.operationBytes;
        }
    };

    template <class F>
    static Entry MakeKey(const void* target, F operation) {
        static_assert(sizeof(F) <= 2 * sizeof(void*), "operation pointer too large to compare");
        Entry entry;
        entry.target = target;
        entry.operation = &typeid(F);
        std::memcpy(entry.operationBytes.data(), &operation, sizeof(F));
        return entry;
    }
    template <class C>
    static Entry MakeEntry(C& target, void (C::*method)(Args...)) {
        return MakeKey(static_cast<const void*>(&target), method);
    }

    void Append(Entry entry) {
        auto next = entries ? std::make_shared<std::vector<Entry>>(*entries)
                            : std::make_shared<std::vector<Entry>>();
        next->push_back(std::move(entry));
        entries = std::move(next);
    }

    // Like a delegate removal: the most recently added matching handler goes.
    void RemoveMatching(const Entry& key) {
        if (!entries) return;
        auto found = std::find_if(entries->rbegin(), entries->rend(),
                                  [&](const Entry& entry) { return entry.SameAs(key); });
        if (found == entries->rend()) return;
        auto next = std::make_shared<std::vector<Entry>>(*entries);
        next->erase(next->begin() + (std::distance(found, entries->rend()) - 1));
        entries = std::move(next);
    }

    std::shared_ptr<const std::vector<Entry>> entries;
    ListenerId lastId = 0;
};
