#pragma once

#include <string>
#include <vector>

// One named frame animation of a rider and bike, as the sprite animator plays it.
struct BikeAnimation {
    std::string name;
    float framesPerSecond = 30;
    int priority = 0;
    bool loops = false;
    // Sprite names in playing order; a frame may repeat.
    std::vector<std::string> frames;
};
