#pragma once

#include "engine/core/Component.hpp"

// A large native ad placement: the channel's native ad shows while this object is active, on the
// channels that have native ads.
class NavdioControl : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};
