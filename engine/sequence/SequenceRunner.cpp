#include "engine/sequence/SequenceRunner.hpp"

SequenceId SequenceRunner::Start(Component&, Sequence&&) { return 0; }
void SequenceRunner::Stop(SequenceId) {}
void SequenceRunner::StopAllOwnedBy(const Component&) {}
void SequenceRunner::ResumeFrame(const Time&) {}
void SequenceRunner::ResumeEndOfFrame(const Time&) {}
size_t SequenceRunner::RunningCount() const { return 0; }
