#pragma once

class GameObject;

// The float-away of a taken pickup: it rises 100 units in 0.25 s, fading out, then is destroyed.
// Runs as the tween "CoinTween" followed by the object's identity number.
namespace PickupFloatAway {

void Start(GameObject& pickup);

}  // namespace PickupFloatAway
