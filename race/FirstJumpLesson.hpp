#pragma once

#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class BikePhysics;
class GameObject;
class PlayerInput;
class SpinChecker;
class Text;

// The first race teaches as it goes, instead of pages of help before it: hold through the
// countdown to ride off, keep holding up the first ramp, and in the first jump, played slowed
// down, hold while the ring turns the bike and let go when it says so. The lesson ends when that
// jump lands; the help pages stay one press away on the HUD's help button.
class FirstJumpLesson : public Component {
public:
    enum class Step { Idle, Start, Ride, Ramp, Flip, LetGo, Landed, Done };

    // Slow enough to read the cue and react, fast enough to still feel the jump.
    static constexpr float SLOW_TIME_SCALE = 0.4f;
    // The let-go moment lasts a fraction of a second at full speed; here it lasts about half a second.
    static constexpr float LET_GO_TIME_SCALE = 0.2f;
    // Steeper than this under the wheels is a ramp.
    static constexpr float RAMP_DEGREES = 8;
    static constexpr float LANDED_SHOW_SECONDS = 2.5f;
    // Shorter flights are hops, too short for a turn.
    static constexpr float MIN_AIR_SECONDS = 0.8f;

    // The big line of the lesson and the panel it sits on; the help button is shown with it.
    Ref<Text> prompt;
    Ref<GameObject> panel;
    Ref<GameObject> helpButton;

    // Starts the lesson on `playerBike` (the race's first race only).
    void Begin(GameObject& playerBike);
    // The race has started: the start step gives way to riding.
    void OnRaceStarted();
    void Update() override;
    void OnDestroy() override;

    [[nodiscard]] Step CurrentStep() const { return step; }
    [[nodiscard]] bool IsSlowed() const { return isSlowing; }
    [[nodiscard]] bool IsFirstJumpLanded() const { return isLanded; }
    [[nodiscard]] int FirstJumpTurns() const { return jumpTurns; }

private:
    void Show(Step next, std::string_view term);
    void OnLanding(float terrainAngle, float deltaAngle, float gravity);
    void OnSpin(int turns);
    void SetSlowed(bool isSlowed);
    void Finish();

    Ref<BikePhysics> physics;
    Ref<SpinChecker> spins;
    Ref<PlayerInput> input;
    Step step = Step::Idle;
    bool isRaceStarted = false;
    bool isSlowing = false;
    bool isLanded = false;
    float landedSeconds = 0;
    int jumpTurns = 0;
    bool isHopChecked = false;
    bool isHop = false;
};
