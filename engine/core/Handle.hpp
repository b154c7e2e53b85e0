#pragma once

#include <cstddef>
#include <cstdint>

// A small value id with a generation: a stale handle fails to resolve instead of dangling.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const Handle&) const = default;
    [[nodiscard]] constexpr bool IsNull() const { return index == 0; }
};

// Base of everything a safe reference can point at (objects and components). Registers itself in
// the process-wide handle table on construction and retires its handle on destruction.
class Tracked {
public:
    Tracked();
    virtual ~Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    [[nodiscard]] Handle GetHandle() const { return handle; }
    // The live object behind a handle, or nullptr once it has been destroyed.
    [[nodiscard]] static Tracked* Resolve(Handle handle);
    // Number of live tracked things; used by tests to spot leaks.
    [[nodiscard]] static size_t LiveCount();

private:
    Handle handle;
};
