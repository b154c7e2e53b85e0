#include "screens/BuyButton.hpp"

#include <charconv>
#include <string>

#include "career/Wallet.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

void BuyButton::Update() {
    const Text* label = priceText.Get();
    if (!label) return;
    int price = 0;
    const std::string& shown = label->text;
    std::from_chars(shown.data(), shown.data() + shown.size(), price);
    isShowingShort = Wallet::Instance().Balance() < price;
    if (Image* coin = coinImg.Get()) coin->sprite = isShowingShort ? inactiveCoin : activeCoin;
    if (Image* button = buttonImage.Get()) button->material = isShowingShort ? ImageMaterial::Grey : ImageMaterial::Normal;
}
