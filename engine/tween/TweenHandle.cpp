#include "engine/tween/TweenHandle.hpp"

#include <utility>

#include "engine/core/World.hpp"
#include "engine/tween/TweenRunner.hpp"

namespace {

// Handles live in game code that has no world at hand; the serial keeps them from ever matching
// a tween of a later world.
TweenRunner* Runner() {
    World* world = World::Current();
    return world ? &world->Tweens() : nullptr;
}

}  // namespace

TweenHandle TweenHandle::Delay(float seconds) const {
    if (TweenRunner* runner = Runner()) runner->SetDelay(*this, seconds);
    return *this;
}

TweenHandle TweenHandle::Unscaled() const {
    if (TweenRunner* runner = Runner()) runner->SetUnscaled(*this, true);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> onComplete) const {
    if (TweenRunner* runner = Runner()) runner->SetOnComplete(*this, std::move(onComplete));
    return *this;
}

bool TweenHandle::IsRunning() const {
    const TweenRunner* runner = Runner();
    return runner && runner->IsRunning(*this);
}

float TweenHandle::Progress() const {
    const TweenRunner* runner = Runner();
    return runner ? runner->Progress(*this) : 0.f;
}

float TweenHandle::EasedProgress() const {
    const TweenRunner* runner = Runner();
    return runner ? runner->EasedProgress(*this) : 0.f;
}

void TweenHandle::Cancel() const {
    if (TweenRunner* runner = Runner()) runner->Cancel(*this);
}
