#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class GameObject;

// The objects the race camera frames, each with a weight and a radius to keep in view. Members
// that are gone are skipped, so a destroyed bike simply drops out of the framing.
class CameraTargetGroup : public Component {
public:
    struct Member {
        Ref<GameObject> target;
        float weight = 1;
        float radius = 0;
    };

    void AddMember(GameObject& target, float weight, float radius);
    [[nodiscard]] const std::vector<Member>& Members() const { return members; }
    [[nodiscard]] bool HasLiveMember() const;
    // The weighted centre of the live members; (0, 0, 0) when there is none.
    [[nodiscard]] Vec3 Center() const;

private:
    std::vector<Member> members;
};
