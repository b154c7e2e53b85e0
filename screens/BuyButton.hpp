#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

class Image;
class Text;

// A buy button that shows, every frame, whether the balance covers the price on its label: a
// grey button with a dull coin when it does not. It still takes the press, so the purchase can
// say why nothing happened.
class BuyButton : public Component {
public:
    Ref<Image> buttonImage;
    Ref<Image> coinImg;
    Sprite activeCoin;
    Sprite inactiveCoin;
    Ref<Text> priceText;

    void Update() override;
    [[nodiscard]] bool IsShowingShort() const { return isShowingShort; }

private:
    bool isShowingShort = false;
};
