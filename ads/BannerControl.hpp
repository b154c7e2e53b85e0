#pragma once

#include "engine/core/Component.hpp"

// A banner placement: the channel's banner shows while this object is active.
class BannerControl : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};
