/*
 * Turns an award that is already in the wallet into a label counting up to the balance. Start,
 * AddCoins and FlyBankedCoins settle the wallet first and then call ShowBalanceBefore, which
 * starts the CoinFlight sequence. That launches pooled coins, each with a burst tween chained to a
 * flight tween, and Land adds their shares and raises `arrived`, which the sequence waits on.
 * `flightNumber` ties each coin to the flight that launched it.
 */
#include "screens/CoinCountUp.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SoundManager.hpp"
#include "career/SaveSystem.hpp"
#include "career/Wallet.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"
#include "base/SimplePool.hpp"

namespace {

constexpr std::string_view OWNER = "CoinCountUp";

void PlaceCoin(GameObject& coin, Vec2 position) {
    if (auto* rect = coin.GetComponent<RectTransform>()) rect->anchoredPosition = position;
}

}  // namespace

int CoinCountUp::FlyingCoinsFor(int award) { return std::clamp(award, 1, MAX_FLYING_COINS); }

float CoinCountUp::WorthOfEach(int award) {
    // Up to 100 coins fly at face value; beyond that the award is split evenly, so 250 coins give
    // 100 flying coins worth 2.5 each.
    return award <= MAX_FLYING_COINS ? 1.f : static_cast<float>(award) / static_cast<float>(MAX_FLYING_COINS);
}

void CoinCountUp::Start() {
    ShowBalanceBefore(Wallet::Instance().TakePendingAward());
}

void CoinCountUp::AddCoins(int count) {
    // The coins must be banked first, because ShowBalanceBefore subtracts `count` from the balance
    // to find where the label starts.
    Wallet::Instance().Bank(count);
    ShowBalanceBefore(count);
}

void CoinCountUp::FlyBankedCoins(int count) {
    Wallet::Instance().ReducePendingAward(count);
    ShowBalanceBefore(count);
}

void CoinCountUp::ShowBalanceBefore(int award) {
    const int balance = Wallet::Instance().Balance();
    coinsFromRace = award;
    // Stopping the sequence does not stop the tweens of coins already in the air. The new number
    // is what makes Land ignore them.
    ++flightNumber;
    if (flight != 0) StopSequence(flight);
    flight = 0;
    isFlying = false;
    curCoins = balance - award;
    // With a balance of 30 and an award of 50 the start would be -20, so the label shows 30 and
    // nothing flies.
    if (curCoins < 0) {
        curCoins = balance;
        Show(curCoins);
        return;
    }
    Show(curCoins);
    if (award > 0) flight = StartSequence(CoinFlight());
}

void CoinCountUp::Show(int coins) const {
    if (Text* label = Wiring::Required(coinText, OWNER, "coinText")) label->text = std::to_string(coins);
}

Vec2 CoinCountUp::InOwnRect(const Ref<RectTransform>& element) const {
    const auto* own = Object().GetComponent<RectTransform>();
    const RectTransform* rect = element.Get();
    if (!own || !rect) return {};
    return own->CanvasToLocal(rect->WorldRect().Center());
}

Sequence CoinCountUp::CoinFlight() {
    isFlying = true;
    co_await WaitSeconds(BURST_DELAY_SECONDS);
    if (SoundManager* sound = SoundManager::Instance()) sound->OnCoinExplosion();
    const float worth = WorthOfEach(coinsFromRace);
    const int count = FlyingCoinsFor(coinsFromRace);
    const Vec2 from = InOwnRect(origin);
    const Vec2 to = InOwnRect(target);
    arrived = 0;
    // Without a template there is nothing to wait for, and the label goes straight to the balance.
    if (coinSpriteTemplate) {
        for (int i = 0; i < count; ++i) LaunchCoin(worth, from, to);
        co_await WaitUntil([this, count] { return arrived >= count; });
    }
    // Rounded shares need not add up to the award: 100 coins worth 2.5 add 2 each, 200 of 250, and
    // this line supplies the other 50.
    curCoins = Wallet::Instance().Balance();
    Show(curCoins);
    isFlying = false;
    flight = 0;
}

void CoinCountUp::LaunchCoin(float worth, Vec2 from, Vec2 to) {
    GameObject& coin = SimplePool::Spawn(*coinSpriteTemplate, GetTransform().Position());
    Color colour = Color::White();
    if (Image* image = coin.GetComponent<Image>()) {
        // A pooled coin may return transparent, since its last flight faded it out, so the alpha
        // is restored here. The same colour is the base for the next fade.
        colour = image->color.WithAlpha(1);
        image->color = colour;
    }
    coin.SetParent(&Object(), false);
    if (auto* rect = coin.GetComponent<RectTransform>()) {
        const auto* own = Object().GetComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = own ? own->pivot : Vec2{0.5f, 0.5f};
    }
    PlaceCoin(coin, from);
    coin.GetTransform().localPosition.z = 0;
    coin.SetActive(true);

    // The number goes into both tween names, so a reused coin's new tweens never share a name with
    // those of its earlier trips from this component.
    const int number = ++nextCoinNumber;
    const int ofFlight = flightNumber;
    // The axes are offset independently, so the coins burst into a square rather than a circle.
    const Vec2 burst{from.x + (random.NextUnit() * 2 - 1) * BURST_RADIUS, from.y + (random.NextUnit() * 2 - 1) * BURST_RADIUS};
    const float burstSeconds = BURST_SECONDS + Spread(BURST_SECONDS_SPREAD);
    const float flightSeconds = FLIGHT_SECONDS + Spread(FLIGHT_SECONDS_SPREAD);
    Ref<GameObject> coinRef(coin);
    Ref<CoinCountUp> self(this);
    Tweens::Vector(coin, "Explode" + std::to_string(number), {from.x, from.y, 0}, {burst.x, burst.y, 0}, burstSeconds,
                   Ease::QuadInOut, [coinRef](Vec3 at) {
                       if (GameObject* moved = coinRef.Get()) PlaceCoin(*moved, {at.x, at.y});
                   })
        .OnComplete([coinRef, self, number, burst, to, flightSeconds, colour, worth, ofFlight] {
            GameObject* flying = coinRef.Get();
            if (!flying) return;
            Tweens::Float(*flying, "CoinMoveToScore" + std::to_string(number), 0, 1, flightSeconds, Ease::CubicIn,
                          [coinRef, burst, to, colour](float progress) {
                              GameObject* moved = coinRef.Get();
                              if (!moved) return;
                              PlaceCoin(*moved, {burst.x + (to.x - burst.x) * progress, burst.y + (to.y - burst.y) * progress});
                              moved->GetTransform().localPosition.z = 0;
                              if (Image* image = moved->GetComponent<Image>()) image->color = colour.WithAlpha(1 - progress);
                          })
                .OnComplete([coinRef, self, worth, ofFlight] {
                    CoinCountUp* countUp = self.Get();
                    GameObject* landed = coinRef.Get();
                    if (countUp && landed) countUp->Land(*landed, worth, ofFlight);
                });
        });
}

void CoinCountUp::Land(GameObject& coin, float worth, int ofFlight) {
    SimplePool::Despawn(coin);
    // A coin of an earlier flight still goes back to the pool, but must not touch the label or
    // `arrived`, or the current flight would end before its own coins land.
    if (ofFlight != flightNumber) return;
    // The default rounding mode rounds halves to the even neighbour.
    curCoins += static_cast<int>(std::nearbyint(worth));
    Show(curCoins);
    ++arrived;
}
