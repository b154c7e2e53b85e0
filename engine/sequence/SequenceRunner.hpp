#pragma once

#include <cstddef>

#include "engine/core/Component.hpp"

struct Time;

// Runs the timed sequences of one world. (Stub until sequences are built.)
class SequenceRunner {
public:
    SequenceId Start(Component& owner, Sequence&& sequence);
    void Stop(SequenceId id);
    void StopAllOwnedBy(const Component& owner);
    // Frame step 4: resumes sequences waiting on time, a frame or a condition.
    void ResumeFrame(const Time& time);
    // Frame step 6: resumes sequences waiting for the end of the frame.
    void ResumeEndOfFrame(const Time& time);
    [[nodiscard]] size_t RunningCount() const;
};
