/*
 * Runs the coin block of the results list. SetCoins must come before CountUp, which reads the
 * amounts it stores and animates them through CountField. The triple button appears once the total
 * has been counted; a watched video then raises `totalCoins` and counts the same field on from the
 * old total. SaveCoins banks whatever `totalCoins` holds at that moment, whether or not a count is
 * still running.
 */
#include "screens/CoinCounter.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "ads/SDK.hpp"
#include "audio/SoundManager.hpp"
#include "career/CCUtil.hpp"
#include "career/SaveSystem.hpp"
#include "career/ShopSettings.hpp"
#include "career/Wallet.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "base/UITransitions.hpp"

namespace {

constexpr std::string_view OWNER = "CoinCounter";

void Show(const Ref<Text>& field, std::string_view name, const std::string& text) {
    if (Text* shown = Wiring::Required(field, OWNER, name)) shown->text = text;
}

void SetShown(GameObject* target, bool isShown) {
    if (target) target->SetActive(isShown);
}

}  // namespace

std::string CoinCounter::BonusText(float bonusFactor) {
    // Seven significant digits drop the float noise of the product (0.35 x 100 reads 35).
    return fmt::format("+{:.7g}%", bonusFactor * 100.f);
}

void CoinCounter::OnEnable() {
    Show(coinsFromRaceField, "coinsFromRaceField", "0");
    Show(totalCoinsField, "totalCoinsField", "0");
    SetShown(Wiring::Required(tripleCoinsButton, OWNER, "tripleCoinsButton"), false);
}

void CoinCounter::SetCoins(int raceCoins, float bonusFactor) {
    coinsFromRace = raceCoins;
    ccMultiplier = bonusFactor;
    totalCoins = Wallet::RaceAward(raceCoins, bonusFactor);
    const int level = SaveSystem::Instance().GetState().BIKE_UPGRADE_LEVEL;
    Show(ccBonusDescription, "ccBonusDescription", CCUtil::ConvertUpgradeLevelToCC(level) + " " + Translations::Get("Bonus"));
    Show(ccBonusField, "ccBonusField", BonusText(bonusFactor));
}

// `to` must not be negative, as clamp needs its low bound to be no higher than its high one. A
// `to` of 0 shows 0 and ends on the first pass without waiting. `name` is kept as a view across
// frames, so it must point to text that outlives the count; the callers pass literals.
Sequence CoinCounter::CountField(Ref<Text> field, std::string_view name, float from, int to, float rate) {
    const float target = static_cast<float>(to);
    float value = from;
    int frame = 0;
    for (;;) {
        value = std::clamp(value + rate * GetTime().deltaTime, 0.f, target);
        // Rounding up shows the target as soon as the value passes `to` - 1: at 199.2 of 200 the
        // label already reads 200 and the loop ends.
        const int shown = static_cast<int>(std::ceil(value));
        Show(field, name, std::to_string(shown));
        // Every other frame, so the ticks stay apart.
        if (frame++ % 2 == 0) {
            if (SoundManager* sound = SoundManager::Instance()) sound->OnCoinCountUp();
        }
        if (shown >= to) break;
        co_await WaitEndOfFrame();
    }
}

Sequence CoinCounter::CountUp() {
    const std::pair<const Ref<Text>*, std::string_view> fields[] = {
        {&coinsFromRaceField, "coinsFromRaceField"}, {&ccBonusField, "ccBonusField"}, {&totalCoinsField, "totalCoinsField"}};
    for (const auto& [field, name] : fields) {
        if (Text* shown = Wiring::Required(*field, OWNER, name)) shown->Object().SetActive(true);
    }
    Show(coinsFromRaceField, "coinsFromRaceField", "0");
    Show(totalCoinsField, "totalCoinsField", "0");
    co_await WaitSeconds(STEP_PAUSE_SECONDS);
    // The rate grows with the amount, so a count lasts about half a second whatever its size: 200
    // coins run at 400 a second.
    co_await CountField(coinsFromRaceField, "coinsFromRaceField", 0, coinsFromRace,
                        static_cast<float>(coinsFromRace) / COUNT_SECONDS);
    co_await WaitSeconds(STEP_PAUSE_SECONDS);
    co_await CountField(totalCoinsField, "totalCoinsField", 0, totalCoins, static_cast<float>(totalCoins) / COUNT_SECONDS);
    // Held back until the total has been counted, so that TripleCountUp and this sequence do not
    // write the same field at once.
    SetShown(Wiring::Required(tripleCoinsButton, OWNER, "tripleCoinsButton"), true);
    co_await WaitSeconds(STEP_PAUSE_SECONDS);
    // A pointer to the x3 button that a scene may leave out.
    SetShown(tripleAttention.Get(), true);
}

void CoinCounter::OnTripleCoinsPressed() {
    if (isTripled) return;
    // The callback may come after this component is gone; the Ref then reads as empty and nothing
    // happens.
    Ref<CoinCounter> self(this);
    // Once banked (the list closed while the video played) there is no total left to triple.
    SDK::RewardedVideo([self] { if (self && self->totalCoins > 0) self->OnAdWatched(); });
}

int CoinCounter::VideoFactor() { return ShopSettings::Data().videoCoinFactor; }

void CoinCounter::OnAdWatched() {
    // OnTripleCoinsPressed can let two requests through before the first video ends, because the
    // flag is set only here. This check keeps the second from multiplying the total again.
    if (isTripled) return;
    isTripled = true;
    SetShown(tripleAttention.Get(), false);
    if (GameObject* button = Wiring::Required(tripleCoinsButton, OWNER, "tripleCoinsButton")) {
        if (auto* pressable = button->GetComponent<Button>()) pressable->interactable = false;
        if (auto* transition = button->GetComponent<UITransitions>()) transition->ScaleOut();
    }
    const int from = totalCoins;
    // The total changes before the animation starts, so closing the list in the middle of the
    // count still banks the full amount.
    totalCoins = VideoFactor() * from;
    StartSequence(TripleCountUp(from));
}

Sequence CoinCounter::TripleCountUp(int from) {
    // The rate is based on the whole new total although the count starts at the old one: from 200
    // to 600 it runs at 800 a second and takes 0.5 seconds.
    co_await CountField(totalCoinsField, "totalCoinsField", static_cast<float>(from), totalCoins,
                        static_cast<float>(totalCoins) / TRIPLE_COUNT_SECONDS);
}

void CoinCounter::SaveCoins() {
    // Banking comes before the write so that the file includes the award.
    Wallet::Instance().BankAward(totalCoins);
    static_cast<void>(SaveSystem::Instance().SaveStateToDisk());
    totalCoins = 0;
}
