/*
 * Lets a coin count once: later touches return before the sound and the float-away.
 */
#include "race/Coin.hpp"

#include "race/PickupFloatAway.hpp"
#include "race/RaceSounds.hpp"

void Coin::HitByPlayer() {
    if (!firstHit) return;
    firstHit = false;
    RaceSounds::Current().OnCoinPickup();
    PickupFloatAway::Start(Object());
}
