#pragma once

#include "engine/core/Ref.hpp"
#include "race/RaceSounds.hpp"

class SoundManager;

// Hands the race's sound and vibration requests to the sound manager while it exists.
class RaceSoundBridge : public RaceSounds {
public:
    explicit RaceSoundBridge(SoundManager& manager);

    void OnSpeedBoost() override;
    void OnCoinEject() override;
    void OnCoinPickup() override;
    void OnCrash() override;
    void OnBikeDrive(float volume, bool isGrounded, bool isInputDown, bool isCrashed) override;
    void VibrateMedium() override;
    void VibrateHeavy() override;
    void OnPreraceMusic() override;
    void OnCountDown() override;
    void OnGameMusic() override;
    void OnBikeStart() override;
    void OnLanding() override;
    void OnUIShoutout() override;
    void OnFinishRace() override;
    void OnCrowdCheer(bool isBig) override;
    void OnShowWinnerList() override;
    void OnWinnerListPlayerAppear() override;
    void OnHideWinnerList() override;
    void StopAllAudio() override;

private:
    // The manager may go before the race asks again (the end of a test's world).
    Ref<SoundManager> target;
};
