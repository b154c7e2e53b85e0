/*
 * Finds the first key at or past the progress and interpolates from the key before it; a curve
 * without keys gives 0.
 */
#include "engine/render/AnimationClip.hpp"

#include "engine/core/Math.hpp"

float FloatCurve::Evaluate(float progress) const {
    if (keys.empty()) return 0;
    if (progress <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& [endAt, endValue] = keys[i];
        if (progress <= endAt) {
            const auto& [startAt, startValue] = keys[i - 1];
            const float span = endAt - startAt;
            // Keys (0, 0) and (0.5, 10) at progress 0.25 give 5.
            return span > 0 ? Math::Lerp(startValue, endValue, (progress - startAt) / span) : endValue;
        }
    }
    return keys.back().second;
}
