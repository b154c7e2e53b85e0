#include "engine/tween/TweenRunner.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace {

constexpr size_t NOT_FOUND = SIZE_MAX;
// Frame times are floats; thirty frames of 1/60 s may sum a hair short of 0.5 s and must still
// finish a 0.5 s tween. Far below any frame length.
constexpr double TIME_TOLERANCE_SECONDS = 1e-5;

uint32_t NextSerial() {
    // Counted for the whole run, not per world, so a handle kept from an earlier world never
    // matches a tween of this one.
    static uint32_t lastSerial = 0;
    if (++lastSerial == 0) lastSerial = 1;
    return lastSerial;
}

float NonNegative(float seconds) { return seconds > 0 ? seconds : 0.f; }

}  // namespace

TweenHandle TweenRunner::Start(GameObject& owner, std::string_view name, float durationSeconds, Easing ease,
                               StepFunction onStep) {
    if (!name.empty()) {
        if (const size_t replaced = FindNamed(owner.GetHandle(), name); replaced != NOT_FOUND) End(replaced);
    }
    uint32_t idIndex;
    if (!freeIds.empty()) {
        idIndex = freeIds.back();
        freeIds.pop_back();
    } else {
        idIndex = static_cast<uint32_t>(ids.size());
        ids.emplace_back();
        // Ending a tween then never allocates to hand its id back.
        freeIds.reserve(ids.size());
    }
    const uint32_t serial = NextSerial();
    ids[idIndex] = {serial, static_cast<uint32_t>(tweens.size())};

    Tween& tween = tweens.emplace_back();
    tween.owner = owner;
    tween.name.assign(name);
    tween.onStep = std::move(onStep);
    tween.ease = ease;
    tween.durationSeconds = NonNegative(durationSeconds);
    tween.idIndex = idIndex;
    ++runningCount;
    return TweenHandle(idIndex, serial);
}

void TweenRunner::SetDelay(TweenHandle handle, float seconds) {
    if (Tween* tween = Find(handle)) tween->delaySeconds = NonNegative(seconds);
}

void TweenRunner::SetUnscaled(TweenHandle handle, bool isUnscaled) {
    if (Tween* tween = Find(handle)) tween->isUnscaled = isUnscaled;
}

void TweenRunner::SetOnComplete(TweenHandle handle, std::function<void()> onComplete) {
    if (Tween* tween = Find(handle)) tween->onComplete = std::move(onComplete);
}

void TweenRunner::Cancel(TweenHandle handle) {
    if (const Tween* tween = Find(handle)) End(ids[tween->idIndex].position);
}

void TweenRunner::Cancel(const GameObject& owner, std::string_view name) {
    if (name.empty()) return;
    if (const size_t found = FindNamed(owner.GetHandle(), name); found != NOT_FOUND) End(found);
}

void TweenRunner::CancelAll(const GameObject& owner) {
    const Handle key = owner.GetHandle();
    // By index: the end of one tween may start others.
    for (size_t i = 0; i < tweens.size(); ++i) {
        if (!tweens[i].isEnded && tweens[i].owner.GetHandle() == key) End(i);
    }
}

bool TweenRunner::IsRunning(TweenHandle handle) const { return Find(handle) != nullptr; }

bool TweenRunner::IsRunning(const GameObject& owner, std::string_view name) const {
    return !name.empty() && FindNamed(owner.GetHandle(), name) != NOT_FOUND;
}

float TweenRunner::Progress(TweenHandle handle) const {
    const Tween* tween = Find(handle);
    return tween ? tween->progress : 0.f;
}

float TweenRunner::EasedProgress(TweenHandle handle) const {
    const Tween* tween = Find(handle);
    return tween ? Evaluate(tween->ease, tween->progress) : 0.f;
}

void TweenRunner::Advance(const Time& time) {
    // Tweens started from callbacks are appended past `count` and take their first step next frame.
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& tween = tweens[i];
        if (tween.isEnded) continue;
        if (!tween.owner.Get()) {
            End(i);
            continue;
        }
        const float delta = tween.isUnscaled ? time.unscaledDeltaTime : time.deltaTime;
        // Paused: nothing moved, so the same value is not delivered again. The first step is always
        // taken, so a tween started while paused still shows its start value (or completes, if it
        // has no duration).
        if (delta > 0) {
            tween.elapsedSeconds += delta;
        } else if (tween.hasStepped) {
            continue;
        }
        const double active = tween.elapsedSeconds - tween.delaySeconds;
        if (active < -TIME_TOLERANCE_SECONDS) continue;
        const bool isFinal = active >= tween.durationSeconds - TIME_TOLERANCE_SECONDS;
        tween.progress = isFinal ? 1.f : static_cast<float>(std::max(active, 0.0) / tween.durationSeconds);
        tween.hasStepped = true;
        Step(i, isFinal);
    }
    DropEnded();
}

const TweenRunner::Tween* TweenRunner::Find(TweenHandle handle) const {
    if (handle.serial == 0 || handle.index >= ids.size() || ids[handle.index].serial != handle.serial) return nullptr;
    return &tweens[ids[handle.index].position];
}

TweenRunner::Tween* TweenRunner::Find(TweenHandle handle) {
    return const_cast<Tween*>(std::as_const(*this).Find(handle));
}

size_t TweenRunner::FindNamed(Handle owner, std::string_view name) const {
    for (size_t i = 0; i < tweens.size(); ++i) {
        const Tween& tween = tweens[i];
        if (!tween.isEnded && tween.owner.GetHandle() == owner && tween.name == name) return i;
    }
    return NOT_FOUND;
}

void TweenRunner::Step(size_t position, bool isFinal) {
    // Positions hold until the end of Advance, but callbacks may start tweens (moving the slots) or
    // end this one, so the callback runs from a local and the slot is read again afterwards.
    StepFunction onStep = std::move(tweens[position].onStep);
    const float eased = Evaluate(tweens[position].ease, tweens[position].progress);
    try {
        if (onStep) onStep(eased);
    } catch (...) {
        ReportFailure(tweens[position], std::current_exception());
        End(position);
        return;
    }
    Tween& tween = tweens[position];
    if (tween.isEnded) return;
    if (!isFinal) {
        tween.onStep = std::move(onStep);
        return;
    }
    // Ended first, so the callback sees it finished and may start a tween under the same name.
    std::function<void()> onComplete = std::move(tween.onComplete);
    End(position);
    try {
        if (onComplete) onComplete();
    } catch (...) {
        ReportFailure(tweens[position], std::current_exception());
    }
}

void TweenRunner::End(size_t position) {
    Tween& tween = tweens[position];
    if (tween.isEnded) return;
    // Captured state dies when these locals do, after the bookkeeping: its destructors may start tweens.
    const StepFunction onStep = std::move(tween.onStep);
    const std::function<void()> onComplete = std::move(tween.onComplete);
    tween.isEnded = true;
    ids[tween.idIndex].serial = 0;
    freeIds.push_back(tween.idIndex);
    --runningCount;
    hasEnded = true;
}

void TweenRunner::ReportFailure(const Tween& tween, const std::exception_ptr& failure) {
    const GameObject* owner = tween.owner.Get();
    const std::string_view objectName = owner ? std::string_view(owner->Name()) : "a destroyed object";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        Log::Error("Tween '{}' on '{}' stopped after an exception: {}", tween.name, objectName, error.what());
    } catch (...) {
        Log::Error("Tween '{}' on '{}' stopped after an unknown exception.", tween.name, objectName);
    }
}

void TweenRunner::DropEnded() {
    if (!hasEnded) return;
    hasEnded = false;
    size_t kept = 0;
    for (size_t i = 0; i < tweens.size(); ++i) {
        if (tweens[i].isEnded) continue;
        if (kept != i) tweens[kept] = std::move(tweens[i]);
        ids[tweens[kept].idIndex].position = static_cast<uint32_t>(kept);
        ++kept;
    }
    tweens.resize(kept);
}
