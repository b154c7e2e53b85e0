#pragma once

class GameObject;
class SpriteRenderer;

// A cosmetic trail that follows a bike, drawn one step behind the bike's sprite.
class IVanityTrail {
public:
    virtual ~IVanityTrail() = default;
    virtual void SetSortingOrder(int order) = 0;
    virtual void SetSpriteRenderer(SpriteRenderer& renderer) = 0;
    virtual void SetTargetBike(GameObject& bike) = 0;

protected:
    IVanityTrail() = default;
    IVanityTrail(const IVanityTrail&) = default;
    IVanityTrail& operator=(const IVanityTrail&) = default;
};
