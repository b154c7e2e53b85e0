#pragma once

#include <limits>
#include <string>

// A tuning value that can change without a new build: its key in the remote configuration, the
// value used when there is none, and the range a value must lie in (one outside it is held at its
// nearest end, with a warning).
struct OnlineParam {
    std::string Key;
    std::string DefaultValue;
    int Lowest = std::numeric_limits<int>::min();
    int Highest = std::numeric_limits<int>::max();
};
