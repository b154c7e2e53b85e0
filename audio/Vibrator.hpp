#pragma once

// The game's three vibration strengths, by length. Each does nothing where there is no vibrator;
// no setting turns them off.
class Vibrator {
public:
    static constexpr int LIGHT_MS = 100;
    static constexpr int MEDIUM_MS = 200;
    static constexpr int HEAVY_MS = 500;

    static void VibrateLight();
    static void VibrateMedium();
    static void VibrateHeavy();
};
