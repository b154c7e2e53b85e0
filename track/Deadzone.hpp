#pragma once

// A stretch of a backdrop layer, in the layer's own x, where no copy may start.
struct Deadzone {
    int left = 0;
    int right = 0;
    constexpr Deadzone() = default;
    constexpr Deadzone(int leftX, int rightX) : left(leftX), right(rightX) {}
};
