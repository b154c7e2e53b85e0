/*
 * Taking the box works once until Reset, because the flag is cleared before the sound and the
 * float-away start.
 */
#include "race/RewardBox.hpp"

#include "race/PickupFloatAway.hpp"
#include "race/RaceSounds.hpp"

void RewardBox::HitByPlayer() {
    if (!firstHit) return;
    firstHit = false;
    RaceSounds::Current().OnCoinPickup();
    PickupFloatAway::Start(Object());
}
