#pragma once

// The sound and vibration requests of the race, by game event. The sound manager attaches here;
// until it is set the requests go nowhere. Tests set a recording one.
class RaceSounds {
public:
    RaceSounds() = default;
    virtual ~RaceSounds() = default;
    RaceSounds(const RaceSounds&) = delete;
    RaceSounds& operator=(const RaceSounds&) = delete;

    virtual void OnSpeedBoost() {}
    virtual void OnCoinEject() {}
    virtual void OnCoinPickup() {}
    virtual void OnCrash() {}
    // Every frame from the player's control: the engine sound follows speed and throttle.
    virtual void OnBikeDrive(float /*volume*/, bool /*isGrounded*/, bool /*isInputDown*/, bool /*isCrashed*/) {}
    virtual void VibrateMedium() {}
    virtual void VibrateHeavy() {}

    // The one in use; a silent one while none is set.
    static RaceSounds& Current();
    // nullptr goes back to the silent one. The caller keeps `sounds` alive while it is set.
    static void SetCurrent(RaceSounds* sounds);
};
