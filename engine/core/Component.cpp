/*
 * Reaches the transform, world, clock and sequences through the owning object. That owner is set
 * when the component is attached, so these calls cannot be used in a constructor.
 */
#include "engine/core/Component.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/sequence/SequenceRunner.hpp"

Transform& Component::GetTransform() const { return owner->GetTransform(); }

World& Component::GetWorld() const { return owner->GetWorld(); }

const Time& Component::GetTime() const { return owner->GetWorld().time; }

void Component::SetEnabled(bool isEnabled) {
    if (enabled == isEnabled) return;
    enabled = isEnabled;
    // The flag is already changed here, so IsActiveAndEnabled gives the new answer during the
    // refresh.
    GetWorld().RefreshComponent(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled && owner->ActiveInHierarchy(); }

SequenceId Component::StartSequence(Sequence&& sequence) {
    return GetWorld().Sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) { GetWorld().Sequences().Stop(id); }

void Component::StopAllSequences() { GetWorld().Sequences().StopAllOwnedBy(*this); }
