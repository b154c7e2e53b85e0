#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/core/Handle.hpp"

class GameObject;
class Sequence;
class Transform;
class World;
struct Time;

// Identifies a running timed sequence; 0 is none.
using SequenceId = uint64_t;

// Behaviour attached to a scene object. The world calls the hooks in its frame order:
// Awake once when the object is first active, OnEnable/OnDisable on every change of
// "active and enabled", Start once before the first Update, then Update, FixedUpdate (per physics
// step), LateUpdate, and OnDestroy when the component or its object is destroyed.
class Component : public Tracked {
public:
    Component() = default;
    ~Component() override = default;

    [[nodiscard]] GameObject& Object() const { return *owner; }
    [[nodiscard]] Transform& GetTransform() const;
    [[nodiscard]] World& GetWorld() const;
    [[nodiscard]] const Time& GetTime() const;

    [[nodiscard]] bool IsEnabled() const { return enabled; }
    void SetEnabled(bool isEnabled);
    [[nodiscard]] bool IsActiveAndEnabled() const;
    [[nodiscard]] bool HasStarted() const { return started; }

    // Starts a timed sequence owned by this component. It runs at once up to its first wait and
    // stops when this component is destroyed or its object deactivated.
    SequenceId StartSequence(Sequence&& sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-frame hooks a component does not override mark themselves idle the first time they
    // run, and the world stops calling them: most components (renderers, colliders, parked pool
    // copies) have none.
    virtual void Update() { idleHooks |= UPDATE_HOOK; }
    virtual void FixedUpdate() { idleHooks |= FIXED_UPDATE_HOOK; }
    virtual void LateUpdate() { idleHooks |= LATE_UPDATE_HOOK; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    // True for a component that only changes how things look (a shadow, a backdrop's drift): a
    // world nobody sees skips its per-frame hooks.
    [[nodiscard]] virtual bool OnlyServesTheEye() const { return false; }

private:
    friend class GameObject;
    friend class World;

    static constexpr uint8_t UPDATE_HOOK = 1;
    static constexpr uint8_t FIXED_UPDATE_HOOK = 2;
    static constexpr uint8_t LATE_UPDATE_HOOK = 4;
    static constexpr uint8_t ALL_HOOKS = UPDATE_HOOK | FIXED_UPDATE_HOOK | LATE_UPDATE_HOOK;

    GameObject* owner = nullptr;
    size_t registryIndex = std::numeric_limits<size_t>::max();
    bool enabled = true;
    bool isAwake = false;
    bool isEnableNotified = false;
    bool started = false;
    bool isDestroyRequested = false;
    uint8_t idleHooks = 0;
};
