#pragma once

#include <string>

// A tuning value that can change without a new build: its key in the remote configuration and the
// value used when there is none.
struct OnlineParam {
    std::string Key;
    std::string DefaultValue;
};
