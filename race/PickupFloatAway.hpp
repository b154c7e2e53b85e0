#pragma once

class GameObject;

// The float-away of a taken pickup: it rises 100 units in 0.25 s, fading out, then is parked
// (deactivated where it started) rather than destroyed, because its ramp goes back to the pool and
// must bring its pickups along when it is laid again. Runs as the tween "CoinTween" followed by
// the object's identity number.
namespace PickupFloatAway {

void Start(GameObject& pickup);
// Undoes a float-away: back in place, opaque and active.
void Restore(GameObject& pickup);

}  // namespace PickupFloatAway
