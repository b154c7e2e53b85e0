#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

class GameObject;

// A value that changes along a clip: keys of (progress 0..1, value), straight lines between them.
class FloatCurve {
public:
    FloatCurve() = default;
    FloatCurve(std::initializer_list<std::pair<float, float>> keyList) : keys(keyList) {}

    // Before the first key its value, after the last key its value; keys must be in order.
    [[nodiscard]] float Evaluate(float progress) const;

private:
    std::vector<std::pair<float, float>> keys;
};

// A short authored one-shot animation (a gate opening, a banner, a stamp, a puff): a length and
// what it does to its object at each point of progress from 0 to 1.
struct AnimationClip {
    std::string name;
    float durationSeconds = 1;
    bool loops = false;
    std::function<void(GameObject& object, float progress)> apply;
};
