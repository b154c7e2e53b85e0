#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/sequence/Sequence.hpp"

struct Time;

// Runs the timed sequences of one world, in the order they were started. Each running sequence
// keeps one slot, reused for every wait, so a waiting sequence costs no allocation per frame.
//
// Stopping a sequence destroys its coroutine frame (and its locals) at once. A sequence that is
// running when it is stopped (it stopped itself or deactivated its own object) runs on to its next
// wait and is destroyed there; it is never resumed again. Destroying the owner stops its sequences
// when the destruction happens, at the end of the frame.
class SequenceRunner {
public:
    SequenceRunner() = default;
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Runs the sequence at once up to its first wait. Refused (0, logged) while the owner's object
    // is inactive: nothing would stop it until the object was deactivated again.
    SequenceId Start(Component& owner, Sequence&& sequence);
    // Stale or zero ids are ignored.
    void Stop(SequenceId id);
    void StopAllOwnedBy(const Component& owner);
    // Frame step 4: resumes sequences waiting on time, a frame or a condition.
    void ResumeFrame(const Time& time);
    // Frame step 6: resumes sequences waiting for the end of the frame.
    void ResumeEndOfFrame(const Time& time);

    [[nodiscard]] bool IsRunning(SequenceId id) const;
    [[nodiscard]] size_t RunningCount() const { return runningCount; }

private:
    friend struct Sequence::Promise;

    static constexpr uint32_t NONE = UINT32_MAX;

    struct Slot {
        // Null once finished; the slot is then dropped at the end of the pass.
        Sequence::Frame root;
        // The innermost awaited child, which is the coroutine that waits.
        std::coroutine_handle<> resumePoint;
        // Points into the waiting coroutine's frame, which outlives the wait.
        const std::function<bool()>* condition = nullptr;
        double deadline = 0;
        uint64_t resumeFrame = 0;
        Ref<Component> owner;
        uint32_t slotId = 0;
        SequenceWait wait = SequenceWait::None;
        bool isResuming = false;
        bool isEnded = false;
    };

    // Slots move when finished ones are dropped; ids stay put. Each id entry also links the
    // sequences of one owner, so that stopping a component's sequences visits only those.
    struct IdEntry {
        uint32_t generation = 1;
        uint32_t position = 0;
        uint32_t previousOfOwner = NONE;
        uint32_t nextOfOwner = NONE;
    };

    void BeginWait(uint32_t slotId, std::coroutine_handle<> waiting, SequenceWait wait, float seconds,
                   const std::function<bool()>* condition);
    [[nodiscard]] Slot& SlotOf(uint32_t slotId) { return slots[ids[slotId].position]; }
    [[nodiscard]] static uint64_t OwnerKey(Handle owner);
    [[nodiscard]] uint32_t FindSlotId(SequenceId id) const;
    void Resume(uint32_t slotId);
    [[nodiscard]] bool IsConditionMet(uint32_t slotId);
    void StopSlot(uint32_t slotId);
    // Marks a slot as no longer running; idempotent.
    void MarkEnded(uint32_t slotId);
    void Finish(uint32_t slotId);
    void LinkToOwner(uint32_t slotId, Handle owner);
    void UnlinkFromOwner(uint32_t slotId);
    static void ReportFailure(const Ref<Component>& owner, const std::exception_ptr& failure);
    void DropFinishedSlots();

    std::vector<Slot> slots;
    std::vector<IdEntry> ids;
    std::vector<uint32_t> freeIds;
    std::unordered_map<uint64_t, uint32_t> firstOfOwner;
    // The world's clock, for the waits that start between passes.
    const Time* clock = nullptr;
    size_t runningCount = 0;
    bool hasFinishedSlots = false;
    bool isInEndOfFrame = false;
};
