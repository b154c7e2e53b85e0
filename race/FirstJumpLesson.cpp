/*
 * Teaches the player one jump through prompts that follow the bike. Begin hooks the landing and
 * spin events and shows the first prompt; Update then polls the bike each frame and moves the step
 * from Start through Ride, Ramp, Flip and LetGo, slowing time for the last two. OnSpin records the
 * turns and OnLanding picks the closing message from them. A crash or a lost bike ends the lesson
 * early through Finish, which gives back normal time.
 */
#include "race/FirstJumpLesson.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"
#include "race/BikePhysics.hpp"
#include "race/LandingPredictor.hpp"
#include "race/PlayerInput.hpp"
#include "race/SpinChecker.hpp"

namespace {

constexpr std::string_view OWNER = "FirstJumpLesson";

}  // namespace

void FirstJumpLesson::Begin(GameObject& playerBike) {
    physics = playerBike.GetComponent<BikePhysics>();
    spins = playerBike.GetComponent<SpinChecker>();
    input = playerBike.GetComponent<PlayerInput>();
    if (BikePhysics* bike = physics.Get()) bike->onLanding.Add(*this, &FirstJumpLesson::OnLanding);
    if (SpinChecker* checker = spins.Get()) checker->onSpin.Add(*this, &FirstJumpLesson::OnSpin);
    if (GameObject* help = Wiring::Required(helpButton, OWNER, "helpButton")) help->SetActive(true);
    Show(Step::Start, "LESSON_HOLD_START");
}

// Only raises a flag that Update reads in the Start step, so it may come before or after Begin.
void FirstJumpLesson::OnRaceStarted() { isRaceStarted = true; }

void FirstJumpLesson::OnDestroy() {
    if (BikePhysics* bike = physics.Get()) bike->onLanding.Remove(*this, &FirstJumpLesson::OnLanding);
    if (SpinChecker* checker = spins.Get()) checker->onSpin.Remove(*this, &FirstJumpLesson::OnSpin);
    SetSlowed(false);
}

// An empty term clears the text and hides the panel, so a step can run without a prompt.
void FirstJumpLesson::Show(Step next, std::string_view term) {
    step = next;
    if (Text* line = Wiring::Required(prompt, OWNER, "prompt")) line->text = term.empty() ? std::string() : Translations::Get(term);
    if (GameObject* shown = Wiring::Required(panel, OWNER, "panel")) shown->SetActive(!term.empty());
}

// Without a change of state nothing is written, so Finish and OnDestroy can call this at any step
// without overwriting a time scale the lesson did not set.
void FirstJumpLesson::SetSlowed(bool isSlowed) {
    if (isSlowing == isSlowed) return;
    isSlowing = isSlowed;
    // A paused race (time scale 0) stays paused; the pause menu gives back normal time itself.
    float& scale = GetWorld().time.timeScale;
    if (scale != 0) scale = isSlowed ? SLOW_TIME_SCALE : 1.f;
}

void FirstJumpLesson::Finish() {
    SetSlowed(false);
    Show(Step::Done, "");
}

void FirstJumpLesson::Update() {
    if (step == Step::Idle || step == Step::Done) return;
    const BikePhysics* bike = physics.Get();
    const SpinChecker* checker = spins.Get();
    if (!bike || !checker) {
        Finish();
        return;
    }
    if (bike->IsCrashed()) {
        // The crash popup takes over; the lesson would only lie under it.
        Finish();
        return;
    }
    const bool isHeld = input && input->IsInputDown();
    switch (step) {
    case Step::Start:
        if (isRaceStarted && bike->GetMoveSpeed() > 0) Show(Step::Ride, "");
        break;
    case Step::Ride:
    case Step::Ramp:
        // Touching the ground arms the check again, so each flight is judged once, on its first
        // airborne frame, and the verdict holds until the next touchdown.
        if (bike->IsGrounded()) isHopChecked = false;
        if (!bike->IsGrounded()) {
            if (!isHopChecked) {
                // A hop over a bump is no jump to teach on; the lesson waits for one long
                // enough to turn the bike.
                isHopChecked = true;
                const LandingPredictor::Flight flight = LandingPredictor::PredictFlight(*physics.Get());
                // A flight with no known landing counts as a hop too. Otherwise the predicted
                // steps become seconds: 30 steps of 0.02 s would be 0.6 s in the air.
                isHop = !flight.isKnown || static_cast<float>(flight.steps) * GetTime().fixedDeltaTime < MIN_AIR_SECONDS;
            }
            if (isHop) break;
            SetSlowed(true);
            Show(Step::Flip, isHeld ? "LESSON_KEEP_HOLDING" : "LESSON_HOLD_TO_FLIP");
        } else if (step == Step::Ride && bike->GetTerrainAngle() > Math::ToRadians(RAMP_DEGREES)) {
            Show(Step::Ramp, "LESSON_RAMP");
        }
        break;
    case Step::Flip:
    case Step::LetGo:
        // Slowest while letting go lands the turn; held again after the pause menu closed.
        if (float& scale = GetWorld().time.timeScale; scale != 0) {
            // Written directly, as SetSlowed would see no change; isSlowing stays true, so the
            // later SetSlowed(false) still restores normal speed.
            scale = checker->IsLetGoCueShown() ? LET_GO_TIME_SCALE : SLOW_TIME_SCALE;
        }
        if (checker->IsLetGoCueShown()) {
            if (step != Step::LetGo) Show(Step::LetGo, "LET_GO");
        } else if (step == Step::LetGo && !isHeld) {
            // Let go: the turn is on its way down.
        } else {
            // Also reached from LetGo when the cue has gone but the throttle is still held: the
            // lesson goes back to Flip and can show the cue again.
            Show(Step::Flip, isHeld ? "LESSON_KEEP_HOLDING" : "LESSON_HOLD_TO_FLIP");
        }
        break;
    case Step::Landed:
        // Unscaled time keeps the message's length on screen independent of the time scale.
        landedSeconds += GetTime().unscaledDeltaTime;
        if (landedSeconds >= LANDED_SHOW_SECONDS) Finish();
        break;
    default: break;
    }
}

void FirstJumpLesson::OnSpin(int turns) {
    // Keeps the last count reported, not a sum. Turns from a hop, or reported after OnLanding has
    // moved the step on, are ignored.
    if (step == Step::Flip || step == Step::LetGo) jumpTurns = turns;
}

// Landings from hops are ignored, as the step is still Ride or Ramp. Moving to Landed makes this
// act only once.
void FirstJumpLesson::OnLanding(float, float, float) {
    if (step != Step::Flip && step != Step::LetGo) return;
    SetSlowed(false);
    const bool isTurned = jumpTurns > 0;
    isLanded = true;
    landedSeconds = 0;
    Show(Step::Landed, isTurned ? "LESSON_LANDED" : "LESSON_NEXT_TIME");
}
