#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class EdgeCollider;
class GameObject;

// The component of a ramp piece: copies the ramp's ground edge from the first lane to every lane's
// layer, once per piece (a piece reused from the pool keeps its copies), and moves the ramp's coins
// into the player's lane.
class Ramp : public Component {
public:
    // Authored on the piece; set before the piece's components wake.
    Ref<GameObject> lastTile;
    Ref<EdgeCollider> mainCollider;
    Ref<GameObject> coinContainer;
    Vec3 coinStartPos{};
    Vec3 laneSpacing{0, 192, 1};
    int numberOfLanes = 5;

    void Awake() override;

    void CopyColliderToAllLanes(float lanes, Vec3 spacing);
    void MoveCoinsToCorrectLane(int lane);
    // Brings back the coins and the box taken when this piece was last on the track.
    void RestorePickups();
    [[nodiscard]] bool AreCollidersCopied() const { return collidersCopied; }

private:
    bool collidersCopied = false;
};
