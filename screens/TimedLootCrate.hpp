#pragma once

#include <cstdint>

#include <chrono>
#include <functional>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "screens/CustomButton.hpp"

class GameObject;
class RewardScreen;
class Text;
class VideoQuestion;

// The free crate on the championship map: ready, it gives a daily crate through the reward screen
// after a rewarded video; then it counts down to the next one. The first crate is ready at once.
// A clock set back restarts the wait at one full period; a clock set forward opens one crate.
class TimedLootCrate : public CustomButton {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Idle wobble of the ready crate.
    static constexpr float WOBBLE_DEGREES = 6;
    static constexpr float WOBBLE_PER_SECOND = 5;

    Ref<RewardScreen> rewardScreen;
    // Asks, with the crate's picture, before the video starts; none starts it at once.
    Ref<VideoQuestion> videoQuestion;
    Sprite questionPicture;
    Ref<Text> timeText;
    // "Free crate!" once one is ready; says a crate is on its way during the wait.
    Ref<Text> captionText;
    Ref<GameObject> watchAdContainer;
    Ref<GameObject> boxIcon_en;
    Ref<GameObject> boxIcon_cn;
    // What the idle animation moves: the crate icons.
    Ref<GameObject> anim;
    int timeInSecondsBetweenCrates = 0;

    // The origin of the stamps: 2010-01-01 08:00:00 UTC.
    [[nodiscard]] static std::chrono::system_clock::time_point EpochStart();
    // Tests stand a clock in for the system's; an empty one puts the system's back.
    static void SetClockForTests(Clock clock);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    void OnClick();
    // The video itself, once the player has said yes.
    void PlayVideo();
    void OnAdWatched();
    [[nodiscard]] bool IsReady() const;
    // Whole seconds from the epoch to now.
    [[nodiscard]] static std::int64_t GetTimestamp();
    // "hh:mm:ss" of a span; whole days are not shown.
    [[nodiscard]] static std::string FormatTimeString(int time);

    [[nodiscard]] int RemainingSeconds() const;
    [[nodiscard]] bool IsShownReady() const { return ready; }
    [[nodiscard]] std::int64_t LastTimestamp() const { return lastTimestamp; }

private:
    void SetAnimationOn(bool isOn);
    void Stamp(std::int64_t timestamp);

    bool ready = false;
    bool isAnimationOn = false;
    float animationSeconds = 0;
    std::int64_t lastTimestamp = 0;
};
