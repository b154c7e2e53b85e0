/*
 * Averages the framed objects' current positions by weight, so the centre follows them as they
 * move.
 */
#include "race/CameraTargetGroup.hpp"

#include "engine/core/GameObject.hpp"

void CameraTargetGroup::AddMember(GameObject& target, float weight, float radius) {
    members.push_back({Ref<GameObject>(target), weight, radius});
}

bool CameraTargetGroup::HasLiveMember() const {
    for (const Member& member : members) {
        if (member.target && member.weight > 0) return true;
    }
    return false;
}

Vec3 CameraTargetGroup::Center() const {
    Vec3 sum{};
    float weights = 0;
    for (const Member& member : members) {
        const GameObject* target = member.target.Get();
        // Skipping weights of 0 or less keeps the divisor positive. Weights 1 and 3 at x = 0 and
        // 100 give 75.
        if (!target || member.weight <= 0) continue;
        sum += target->GetTransform().Position() * member.weight;
        weights += member.weight;
    }
    return weights > 0 ? sum / weights : Vec3{};
}
