#pragma once

#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/LocalRandom.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/sequence/Sequence.hpp"

class GameObject;
class RectTransform;
class Text;
struct Prefab;

// The map's coin balance. It opens on the balance less the last race's award (which the results
// already banked), then coins burst out of `origin` and fly one by one into the label, each adding
// its share, and the label lands on the balance. Leaving mid-flight loses nothing: the balance is
// saved before the map opens.
class CoinCountUp : public Component {
public:
    static constexpr int MAX_FLYING_COINS = 100;
    static constexpr float BURST_DELAY_SECONDS = 0.5f;
    static constexpr float BURST_RADIUS = 100;
    static constexpr float BURST_SECONDS = 0.15f;
    static constexpr float BURST_SECONDS_SPREAD = 0.1f;
    static constexpr float FLIGHT_SECONDS = 0.5f;
    static constexpr float FLIGHT_SECONDS_SPREAD = 0.25f;

    // The flying coin, taken from the object pool.
    const Prefab* coinSpriteTemplate = nullptr;
    // Both in this object's rect.
    Ref<RectTransform> origin;
    Ref<RectTransform> target;
    Ref<Text> coinText;

    void Start() override;

    // Gives `count` coins (in memory; the caller saves) and flies them into the label.
    void AddCoins(int count);
    // Flies `count` coins that are in the balance already (a crate opened on the map) into the
    // label; they leave the award the next opening of the map would count up.
    void FlyBankedCoins(int count);

    [[nodiscard]] int ShownCoins() const { return curCoins; }
    [[nodiscard]] int CoinsFromRace() const { return coinsFromRace; }
    [[nodiscard]] bool IsFlying() const { return isFlying; }
    // Coins to fly and each one's worth, for an award.
    [[nodiscard]] static int FlyingCoinsFor(int award);
    [[nodiscard]] static float WorthOfEach(int award);

private:
    // Shows the balance less the award and flies the award in; an award larger than the balance
    // (a reset save) shows the balance at once.
    void ShowBalanceBefore(int award);
    void Show(int coins) const;
    Sequence CoinFlight();
    void LaunchCoin(float worth, Vec2 from, Vec2 to);
    void Land(GameObject& coin, float worth, int ofFlight);
    // Where an element's centre is in this object's rect, as the coins are placed.
    [[nodiscard]] Vec2 InOwnRect(const Ref<RectTransform>& element) const;
    [[nodiscard]] float Spread(float amount) { return random.NextUnit() * amount; }

    int coinsFromRace = 0;
    int curCoins = 0;
    int arrived = 0;
    bool isFlying = false;
    // A new flight (a reward during a count-up) takes over the label; coins of the old one land
    // without counting.
    int flightNumber = 0;
    int nextCoinNumber = 0;
    SequenceId flight = 0;
    LocalRandom random;
};
