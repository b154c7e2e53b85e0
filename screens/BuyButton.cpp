/*
 * Compares the wallet with the price printed on the label each frame and swaps coin sprite and
 * button material to match.
 */
#include "screens/BuyButton.hpp"

#include <charconv>
#include <string>

#include "career/Wallet.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"

namespace {

constexpr std::string_view OWNER = "BuyButton";

}  // namespace

void BuyButton::Update() {
    const Text* label = Wiring::Required(priceText, OWNER, "priceText");
    if (!label) return;
    int price = 0;
    const std::string& shown = label->text;
    // Reads the leading digits; text without any leaves the price at 0. A balance equal to the
    // price covers it: 500 against "500" is not short.
    std::from_chars(shown.data(), shown.data() + shown.size(), price);
    isShowingShort = Wallet::Instance().Balance() < price;
    if (Image* coin = Wiring::Required(coinImg, OWNER, "coinImg")) coin->sprite = isShowingShort ? inactiveCoin : activeCoin;
    if (Image* button = Wiring::Required(buttonImage, OWNER, "buttonImage")) button->material = isShowingShort ? ImageMaterial::Grey : ImageMaterial::Normal;
}
