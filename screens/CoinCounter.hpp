#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class GameObject;
class Sequence;
class Text;

// The coin block of the results list: counts the race's coins up, then the total with the
// engine-class bonus, offers to triple the total for a video, and banks the total when the list
// closes, into the wallet, which keeps it for the map's count-up.
class CoinCounter : public Component {
public:
    static constexpr float COUNT_SECONDS = 0.5f;
    static constexpr float TRIPLE_COUNT_SECONDS = 0.75f;
    static constexpr float STEP_PAUSE_SECONDS = 0.1f;

    Ref<GameObject> tripleAttention;
    Ref<Text> coinsFromRaceField;
    Ref<Text> ccBonusField;
    Ref<Text> ccBonusDescription;
    Ref<Text> totalCoinsField;
    Ref<GameObject> tripleCoinsButton;

    // A watched video multiplies the race's total by this (the shop table's videoCoinFactor).
    [[nodiscard]] static int VideoFactor();

    void OnEnable() override;

    void SetCoins(int raceCoins, float bonusFactor);
    // The results list waits for it to end.
    Sequence CountUp();
    // Asks for a rewarded video; only a video watched to the end triples the total.
    void OnTripleCoinsPressed();
    // The video was watched: the total is tripled and counted up to.
    void OnAdWatched();
    // Adds the total to the saved balance and writes it; the total is then 0, so it banks once.
    void SaveCoins();

    [[nodiscard]] int CoinsFromRace() const { return coinsFromRace; }
    [[nodiscard]] float CcMultiplier() const { return ccMultiplier; }
    [[nodiscard]] int TotalCoins() const { return totalCoins; }
    [[nodiscard]] bool IsTripled() const { return isTripled; }

    // "+50%": the factor as a percentage in its shortest form.
    [[nodiscard]] static std::string BonusText(float bonusFactor);

private:
    // Counts `field` from `from` up to `to` at `rate` coins a second, a frame at a time.
    Sequence CountField(Ref<Text> field, std::string_view name, float from, int to, float rate);
    Sequence TripleCountUp(int from);

    int coinsFromRace = 0;
    float ccMultiplier = 1;
    int totalCoins = 0;
    bool isTripled = false;
};
