#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class RectTransform;
class Text;

// Keeps a coin label's box centred on its number as the number grows or shrinks: the box's x
// follows half the drawn width.
class CoinTextCentering : public Component {
public:
    // Leaves room for the coin icon on the box's left.
    static constexpr float ICON_ROOM = 10;

    void Awake() override;
    void LateUpdate() override;

private:
    Ref<Text> textfield;
    Ref<RectTransform> rectTrans;
};
