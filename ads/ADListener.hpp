#pragma once

#include <string>

// What the ad bridge reports to: the outcome of the oldest rewarded video it started, "0" meaning
// not rewarded and any other code rewarded.
class ADListener {
public:
    virtual ~ADListener() = default;
    virtual void RewardVideo(const std::string& code) = 0;
};
