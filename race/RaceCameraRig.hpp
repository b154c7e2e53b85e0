#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class Camera;
class CameraTargetGroup;
class GameObject;
class RenderInterpolation;

// The race camera's rig, on the camera object or on its parent: keeps the player's bike a little left of centre and the
// ground marker near the bottom, and zooms out smoothly as the bike flies high so the ground stays
// in view. It follows where the bike is drawn (between its physics steps), so it glides at any
// frame rate.
class RaceCameraRig : public Component {
public:
    Ref<CameraTargetGroup> targetGroup;
    Ref<GameObject> groundMarker;
    // Half the view's height on the ground, and the most it zooms out to. The base shows lane 1's
    // ground, the whole track band, the backdrop and a strip of sky.
    float baseSize = 780;
    float maxSize = 1250;
    // The bike sits this share of the half width left of centre, to show the track ahead.
    float aheadShare = 0.35f;
    // The view's bottom stays this far below the marker; the bike this far below the top, which
    // keeps a high bike clear of the HUD along the top edge.
    float groundMargin = 130;
    float topMargin = 420;
    // Per second: zooming out is quick so a high jump stays in view, zooming back in calmer.
    float zoomOutSharpness = 5;
    float zoomInSharpness = 1.5f;

    void Start() override;
    void LateUpdate() override;

    // The half height that shows both a bike at `bikeY` and the ground at `groundY`.
    [[nodiscard]] float SizeFor(float bikeY, float groundY) const;
    // Snaps to the target at once (the first frame, a scene start).
    void Snap();

private:
    [[nodiscard]] bool TryTarget(Vec3& target) const;
    [[nodiscard]] float GroundY(float fallback) const;
    void Place(Vec3 target, float size);

    float currentSize = 0;
    bool isPlaced = false;
    // Looked up once, not every frame: each member's smoothing (by member, with the object it is
    // on) and the camera the rig zooms.
    mutable std::vector<std::pair<Ref<GameObject>, Ref<RenderInterpolation>>> smoothings;
    Ref<Camera> camera;
};
