#pragma once

// The device's vibrator. On the desktop it is the rumble of an open gamepad that has one, and
// nothing otherwise; tests install their own.
class Vibration {
public:
    virtual ~Vibration() = default;
    [[nodiscard]] virtual bool HasVibrator() = 0;
    virtual void Vibrate(int durationMs) = 0;

    // The one in use: the desktop rumble unless another was installed.
    [[nodiscard]] static Vibration& Current();
    // Installs a replacement that must outlive its use; nullptr puts the desktop rumble back.
    static void Install(Vibration* replacement);
};
