/*
 * Sends the three strengths through one helper, which asks the current vibration object for a
 * vibrator before starting it.
 */
#include "audio/Vibrator.hpp"

#include "engine/platform/Vibration.hpp"

namespace {

void VibrateFor(int durationMs) {
    Vibration& vibration = Vibration::Current();
    if (vibration.HasVibrator()) vibration.Vibrate(durationMs);
}

}  // namespace

void Vibrator::VibrateLight() { VibrateFor(LIGHT_MS); }

void Vibrator::VibrateMedium() { VibrateFor(MEDIUM_MS); }

void Vibrator::VibrateHeavy() { VibrateFor(HEAVY_MS); }
