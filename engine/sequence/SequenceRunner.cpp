/*
 * Keeps coroutines in slots and resumes each one when its wait is due. Start fills a slot and runs
 * the sequence; its waits come back through BeginWait, which records in the slot what the two
 * frame passes later check. Slots change position, so other code reaches them through `ids`, whose
 * entries hold the current position and a generation that exposes stale ids. Resuming, testing a
 * condition or destroying a frame runs code that may add slots, so slot references must be fetched
 * again afterwards. Ending goes in stages: MarkEnded updates the count and owner list, Finish
 * destroys the frame, and DropFinishedSlots closes the gaps after a pass.
 */
#include "engine/sequence/SequenceRunner.hpp"

#include <cassert>
#include <exception>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace {

// Frame times are floats summed into a double clock, so thirty frames of 1/60 s can land a hair
// short of 0.5 s; a wait that is due within this much counts as due. Far below any frame length.
constexpr double TIME_TOLERANCE_SECONDS = 1e-5;

}  // namespace

SequenceRunner::~SequenceRunner() {
    // The world stops every component's sequences as it tears its scenes down; this catches the rest.
    for (size_t i = 0; i < slots.size(); ++i) {
        // Finish empties a slot without removing it, so the index stays valid; size() is read each
        // time because destructors may append slots.
        if (slots[i].root && !slots[i].isResuming) Finish(slots[i].slotId);
    }
}

SequenceId SequenceRunner::Start(Component& owner, Sequence&& sequence) {
    // From here the frame belongs to this method, which must destroy it or hand it to a slot.
    const Sequence::Frame root = sequence.Release();
    if (!root) return 0;
    if (!owner.Object().ActiveInHierarchy()) {
        Log::Warn("A sequence was not started on '{}': the object is inactive.", owner.Object().Name());
        root.destroy();
        return 0;
    }
    // Must be set before Resume below, because the first wait reads the clock in BeginWait.
    clock = &owner.GetTime();

    uint32_t slotId;
    if (!freeIds.empty()) {
        slotId = freeIds.back();
        freeIds.pop_back();
    } else {
        slotId = static_cast<uint32_t>(ids.size());
        ids.emplace_back();
        // Finishing a sequence then never allocates to hand its id back.
        freeIds.reserve(ids.size());
    }
    ids[slotId].position = static_cast<uint32_t>(slots.size());
    Slot& slot = slots.emplace_back();
    slot.root = root;
    slot.resumePoint = root;
    slot.owner = owner;
    slot.slotId = slotId;
    LinkToOwner(slotId, owner.GetHandle());
    ++runningCount;

    root.promise().runner = this;
    root.promise().slotId = slotId;
    // Built before Resume, which may finish the sequence and advance the generation; the caller
    // then gets an id that is already stale. Slot id 0 at generation 1 gives 0x1'0000'0000, so a
    // valid id is never 0.
    const SequenceId id = (uint64_t{ids[slotId].generation} << 32) | slotId;
    Resume(slotId);
    return id;
}

void SequenceRunner::Stop(SequenceId id) {
    const uint32_t slotId = FindSlotId(id);
    if (slotId != NONE) StopSlot(slotId);
}

void SequenceRunner::StopAllOwnedBy(const Component& owner) {
    if (firstOfOwner.empty()) return;
    const uint64_t key = OwnerKey(owner.GetHandle());
    // Each stop unlinks the head, so this ends; it also catches sequences that a stopped
    // sequence's destructors start on the same owner.
    for (auto found = firstOfOwner.find(key); found != firstOfOwner.end(); found = firstOfOwner.find(key)) {
        StopSlot(found->second);
    }
}

bool SequenceRunner::IsRunning(SequenceId id) const {
    const uint32_t slotId = FindSlotId(id);
    // A sequence stopped while running keeps its generation until Finish, so the flag has to be
    // checked as well.
    return slotId != NONE && !slots[ids[slotId].position].isEnded;
}

void SequenceRunner::ResumeFrame(const Time& time) {
    clock = &time;
    // Sequences started during the pass are appended past `count`, and wait at least until the
    // next frame anyway.
    const size_t count = slots.size();
    for (size_t i = 0; i < count; ++i) {
        const Slot& slot = slots[i];
        // Finished slots stay in the vector until the pass is over and are skipped here, since
        // Finish also marks them ended.
        if (slot.isEnded || slot.isResuming || time.frameCount < slot.resumeFrame) continue;
        switch (slot.wait) {
            case SequenceWait::Seconds:
                if (time.time < slot.deadline) continue;
                break;
            case SequenceWait::UnscaledSeconds:
                if (time.unscaledTime < slot.deadline) continue;
                break;
            case SequenceWait::Frame:
            case SequenceWait::Condition: break;
            case SequenceWait::None:
            case SequenceWait::EndOfFrame: continue;
        }
        // Copied out because the condition or the resumed sequence may start others and reallocate
        // the slots, leaving `slot` dangling.
        const uint32_t slotId = slot.slotId;
        // The world stops a component's sequences before it goes; this guards any other path.
        if (!slot.owner.Get()) {
            StopSlot(slotId);
            continue;
        }
        if (slot.wait == SequenceWait::Condition && !IsConditionMet(slotId)) continue;
        Resume(slotId);
    }
    DropFinishedSlots();
}

void SequenceRunner::ResumeEndOfFrame(const Time& time) {
    clock = &time;
    // Tells BeginWait that an end-of-frame wait begun during this pass is meant for the next
    // frame.
    isInEndOfFrame = true;
    const size_t count = slots.size();
    for (size_t i = 0; i < count; ++i) {
        const Slot& slot = slots[i];
        if (slot.isEnded || slot.isResuming || slot.wait != SequenceWait::EndOfFrame ||
            time.frameCount < slot.resumeFrame) {
            continue;
        }
        const uint32_t slotId = slot.slotId;
        if (!slot.owner.Get()) {
            StopSlot(slotId);
            continue;
        }
        Resume(slotId);
    }
    isInEndOfFrame = false;
    DropFinishedSlots();
}

void SequenceRunner::BeginWait(uint32_t slotId, std::coroutine_handle<> waiting, SequenceWait wait, float seconds,
                               const std::function<bool()>* condition) {
    assert(clock && "a sequence waited before any component started one");
    const Time& now = *clock;
    Slot& slot = SlotOf(slotId);
    slot.resumePoint = waiting;
    slot.wait = wait;
    slot.condition = condition;
    // The earliest frame for a resume, whatever the deadline says: a zero-second wait begun in
    // frame 100 is already past its deadline but resumes in frame 101.
    slot.resumeFrame = now.frameCount + 1;
    // Also turns NaN into zero.
    const double durationSeconds = seconds > 0 ? double{seconds} : 0.0;
    switch (wait) {
        // A 0.5 s wait begun at time 10 gets the deadline 10.49999.
        case SequenceWait::Seconds: slot.deadline = now.time + durationSeconds - TIME_TOLERANCE_SECONDS; break;
        case SequenceWait::UnscaledSeconds:
            slot.deadline = now.unscaledTime + durationSeconds - TIME_TOLERANCE_SECONDS;
            break;
        // Begun in frame 100 before the end-of-frame pass, it is due in frame 100; begun during
        // that pass, in frame 101.
        case SequenceWait::EndOfFrame: slot.resumeFrame = isInEndOfFrame ? now.frameCount + 1 : now.frameCount; break;
        case SequenceWait::None:
        case SequenceWait::Frame:
        case SequenceWait::Condition: break;
    }
}

// Uses both halves of the handle, so owners with the same index but different generations have
// separate lists.
uint64_t SequenceRunner::OwnerKey(Handle owner) { return (uint64_t{owner.index} << 32) | owner.generation; }

uint32_t SequenceRunner::FindSlotId(SequenceId id) const {
    const auto slotId = static_cast<uint32_t>(id & 0xffff'ffffu);
    const auto generation = static_cast<uint32_t>(id >> 32);
    // Generation 0 is never given out, which makes id 0 invalid. A finished sequence's id fails
    // the comparison even after its slot id is reused.
    if (generation == 0 || slotId >= ids.size() || ids[slotId].generation != generation) return NONE;
    return slotId;
}

void SequenceRunner::Resume(uint32_t slotId) {
    Slot& slot = SlotOf(slotId);
    // While this is set, StopSlot only marks the slot, leaving the frame alive until resume()
    // returns.
    slot.isResuming = true;
    slot.wait = SequenceWait::None;
    slot.condition = nullptr;
    const std::coroutine_handle<> point = slot.resumePoint;
    point.resume();
    // Re-read: the sequence may have started others, which moves the slots.
    Slot& after = SlotOf(slotId);
    after.isResuming = false;
    // Testing the root is enough: a child that ends continues its caller within the same resume(),
    // so control returns here only at a new wait or at the root's end.
    if (after.isEnded || after.root.done()) Finish(slotId);
}

bool SequenceRunner::IsConditionMet(uint32_t slotId) {
    Slot& slot = SlotOf(slotId);
    const std::function<bool()>* condition = slot.condition;
    if (!condition || !*condition) return true;
    // The condition may stop its own sequence; its frame holds the condition, so it must wait.
    slot.isResuming = true;
    bool isMet = false;
    std::exception_ptr failure;
    try {
        isMet = (*condition)();
    } catch (...) {
        // Held until the resuming flag is cleared, because StopSlot would otherwise leave the
        // frame undestroyed.
        failure = std::current_exception();
    }
    Slot& after = SlotOf(slotId);
    after.isResuming = false;
    if (failure) {
        ReportFailure(after.owner, failure);
        StopSlot(slotId);
        return false;
    }
    // The condition stopped its own sequence, and StopSlot left the destruction to this point.
    if (after.isEnded) {
        Finish(slotId);
        return false;
    }
    return isMet;
}

void SequenceRunner::StopSlot(uint32_t slotId) {
    MarkEnded(slotId);
    // A running sequence cannot be destroyed under its own feet; Resume finishes it on return.
    if (!SlotOf(slotId).isResuming) Finish(slotId);
}

void SequenceRunner::MarkEnded(uint32_t slotId) {
    Slot& slot = SlotOf(slotId);
    // Keeps the count and the owner list from being updated twice when Finish follows StopSlot.
    if (slot.isEnded) return;
    slot.isEnded = true;
    --runningCount;
    UnlinkFromOwner(slotId);
}

void SequenceRunner::Finish(uint32_t slotId) {
    Slot& slot = SlotOf(slotId);
    const Sequence::Frame root = slot.root;
    if (!root) return;
    MarkEnded(slotId);
    // Only a root that ran to its end can hold a failure to report; it must be read before the
    // frame is destroyed.
    if (root.done() && root.promise().failure) ReportFailure(slot.owner, root.promise().failure);
    // Cleared before destroy(), so a destructor that stops this same sequence reaches Finish again
    // and returns at the null check.
    slot.root = {};
    slot.resumePoint = {};
    hasFinishedSlots = true;
    // Destructors of the sequence's locals may start or stop sequences: no slot reference after this.
    root.destroy();
    IdEntry& entry = ids[slotId];
    // Makes ids already handed out stale; on overflow it skips 0, the invalid generation.
    if (++entry.generation == 0) entry.generation = 1;
    // Freed only after destroy(), so a sequence started by a destructor cannot take this id while
    // it is still being retired.
    freeIds.push_back(slotId);
}

// Adds the slot id at the head of the owner's list. With 3 in the list, adding 5 makes 5 the head,
// its next 3, and 3's previous 5; StopAllOwnedBy therefore stops the newest first.
void SequenceRunner::LinkToOwner(uint32_t slotId, Handle owner) {
    const auto [found, isFirst] = firstOfOwner.try_emplace(OwnerKey(owner), slotId);
    IdEntry& entry = ids[slotId];
    entry.previousOfOwner = NONE;
    entry.nextOfOwner = NONE;
    if (isFirst) return;
    entry.nextOfOwner = found->second;
    ids[found->second].previousOfOwner = slotId;
    found->second = slotId;
}

void SequenceRunner::UnlinkFromOwner(uint32_t slotId) {
    IdEntry& entry = ids[slotId];
    // With no previous entry this is the head, so the map must move on to the next one or lose the
    // key when the list becomes empty.
    if (entry.previousOfOwner != NONE) {
        ids[entry.previousOfOwner].nextOfOwner = entry.nextOfOwner;
    } else {
        const auto found = firstOfOwner.find(OwnerKey(SlotOf(slotId).owner.GetHandle()));
        assert(found != firstOfOwner.end() && found->second == slotId && "owner list out of step");
        if (entry.nextOfOwner == NONE) {
            firstOfOwner.erase(found);
        } else {
            found->second = entry.nextOfOwner;
        }
    }
    if (entry.nextOfOwner != NONE) ids[entry.nextOfOwner].previousOfOwner = entry.previousOfOwner;
    entry.previousOfOwner = NONE;
    entry.nextOfOwner = NONE;
}

void SequenceRunner::ReportFailure(const Ref<Component>& owner, const std::exception_ptr& failure) {
    // The owner may already be gone when its sequence fails, so the name needs a fallback.
    const Component* component = owner.Get();
    const std::string_view objectName = component ? std::string_view(component->Object().Name()) : "a destroyed object";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        Log::Error("A sequence on '{}' stopped after an exception: {}", objectName, error.what());
    } catch (...) {
        Log::Error("A sequence on '{}' stopped after an unknown exception.", objectName);
    }
}

// Moves the remaining slots down in order, which preserves the starting order. With slots A,
// finished, C, the last moves from position 2 to 1 and its id entry follows.
void SequenceRunner::DropFinishedSlots() {
    if (!hasFinishedSlots) return;
    hasFinishedSlots = false;
    size_t kept = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        // Skipped without touching `ids`: the finished slot's id may already belong to a newer
        // slot.
        if (!slots[i].root) continue;
        // Copying is enough because coroutine handles do not own their frames.
        if (kept != i) slots[kept] = slots[i];
        ids[slots[kept].slotId].position = static_cast<uint32_t>(kept);
        ++kept;
    }
    slots.resize(kept);
}
