#pragma once

// The sound and vibration requests of the race, by game event: everything a race, its bikes and
// its HUD ask to be heard goes through here, never to the sound manager itself. The sound manager
// attaches here; until it is set the requests go nowhere. Tests set a recording one.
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

    // The race's music and its start: the countdown, then the race music and the engines.
    virtual void OnPreraceMusic() {}
    virtual void OnCountDown() {}
    virtual void OnGameMusic() {}
    virtual void OnBikeStart() {}
    // The player's bike touching down, and the praise banner for a landing.
    virtual void OnLanding() {}
    virtual void OnUIShoutout() {}
    // The player's finish; a big cheer for the first two places.
    virtual void OnFinishRace() {}
    virtual void OnCrowdCheer(bool /*isBig*/) {}
    // The results list coming in, a row on it, and the list going.
    virtual void OnShowWinnerList() {}
    virtual void OnWinnerListPlayerAppear() {}
    virtual void OnHideWinnerList() {}
    // Leaving the race silences whatever still plays.
    virtual void StopAllAudio() {}

    // The one in use; a silent one while none is set.
    static RaceSounds& Current();
    // nullptr goes back to the silent one. The caller keeps `sounds` alive while it is set.
    static void SetCurrent(RaceSounds* sounds);
};
