#pragma once

// How a computer rider rides, apart from its bike's strength: its timing, how cleanly it plans a
// jump, how often it eases off on the ground, and whether it spins at all. The championship gives
// each opponent one of the authored characters; the balance report rides the player's bike with
// one to stand for a kind of player.
struct RiderStyle {
    // Each jump lets go up to this many steps from the plan, early or late, drawn per jump.
    int letGoErrorSteps = 2;
    // The landing error the plan aims within; a wider window plans more turns and lands rougher.
    float planWindowDegrees = 10;
    // Percentage of ground steps off the throttle.
    int handicap = 0;
    // A rider who never spins only rides the ground.
    bool isSpinning = true;
    // Instead of a plan, follows the player's let-go cue: holds from take-off and lets go a
    // reaction time after the cue shows, drawn per jump in this range of steps. 0 and 0: no cue.
    int cueReactionMinSteps = 0;
    int cueReactionMaxSteps = 0;

    [[nodiscard]] bool IsCueRider() const { return cueReactionMaxSteps > 0; }
};
