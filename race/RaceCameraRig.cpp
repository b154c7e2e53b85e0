/*
 * Frames a weighted group of targets: their mean position gives the zoom, and the zoom then gives
 * the rig's position. Snap applies the wanted zoom outright and LateUpdate eases from the stored
 * size, so easing waits until one Snap has found a target.
 */
#include "race/RaceCameraRig.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "race/CameraTargetGroup.hpp"
#include "race/RenderInterpolation.hpp"

float RaceCameraRig::SizeFor(float bikeY, float groundY) const {
    // With the default margins, a bike 1500 above the ground needs (1500 + 420 + 130) / 2 = 1025.
    // Up to 1010 above it, the base size holds.
    const float needed = (bikeY + topMargin - (groundY - groundMargin)) * 0.5f;
    return std::clamp(needed, baseSize, std::max(baseSize, maxSize));
}

bool RaceCameraRig::TryTarget(Vec3& target) const {
    const CameraTargetGroup* group = targetGroup.Get();
    if (!group) return false;
    Vec3 sum{};
    float weights = 0;
    const std::vector<CameraTargetGroup::Member>& members = group->Members();
    if (smoothings.size() < members.size()) smoothings.resize(members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        const CameraTargetGroup::Member& member = members[i];
        GameObject* object = member.target.Get();
        if (!object || member.weight <= 0) continue;
        auto& [lookedAt, found] = smoothings[i];
        // Slots go by index, so a changed member list can put another object in this one; the
        // comparison then forces a new lookup.
        if (lookedAt.Get() != object || !found) {
            lookedAt = object;
            found = object->GetComponent<RenderInterpolation>();
        }
        const RenderInterpolation* smoothing = found.Get();
        const Vec3 drawn = smoothing ? smoothing->DrawnPosition() : object->GetTransform().Position();
        sum += drawn * member.weight;
        weights += member.weight;
    }
    // Without a weighted member there is no mean to divide out; callers leave the camera where it
    // is.
    if (weights <= 0) return false;
    target = sum / weights;
    return true;
}

float RaceCameraRig::GroundY(float fallback) const {
    const GameObject* marker = groundMarker.Get();
    return marker ? marker->GetTransform().Position().y : fallback;
}

void RaceCameraRig::Place(Vec3 target, float size) {
    // On the rig's own object, or the camera inside a rig that shakes it.
    if (!camera) camera = Object().GetComponentInChildren<Camera>(true);
    Camera* zoomed = camera.Get();
    if (zoomed) zoomed->orthographicSize = size;
    const float halfWidth = zoomed ? zoomed->HalfWidth() : size * 16.f / 9.f;
    const float bottom = GroundY(target.y) - groundMargin;
    Vec3 position = GetTransform().localPosition;
    position.x = target.x + halfWidth * aheadShare;
    // The centre sits one half height above the bottom edge, so zooming out adds view at the top
    // while the ground keeps its place.
    position.y = bottom + size;
    GetTransform().localPosition = position;
}

void RaceCameraRig::Start() { Snap(); }

void RaceCameraRig::Snap() {
    Vec3 target;
    if (!TryTarget(target)) return;
    currentSize = SizeFor(target.y, GroundY(target.y));
    Place(target, currentSize);
    isPlaced = true;
}

void RaceCameraRig::LateUpdate() {
    Vec3 target;
    if (!TryTarget(target)) return;
    if (!isPlaced) {
        Snap();
        return;
    }
    const float wanted = SizeFor(target.y, GroundY(target.y));
    const float sharpness = wanted > currentSize ? zoomOutSharpness : zoomInSharpness;
    // Frame-rate independent easing towards the wanted zoom.
    const float blend = 1 - std::exp(-sharpness * GetTime().deltaTime);
    // At sharpness 5 and a 1/60 s frame, blend is about 0.08; it stays below 1, so the zoom never
    // overshoots.
    currentSize += (wanted - currentSize) * blend;
    Place(target, currentSize);
}
