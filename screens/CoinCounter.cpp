#include "screens/CoinCounter.hpp"

#include <algorithm>
#include <cmath>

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
#include "engine/platform/Translations.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "screens/UITransitions.hpp"

namespace {

void Show(const Ref<Text>& field, const std::string& text) {
    if (Text* shown = field.Get()) shown->text = text;
}

void SetShown(const Ref<GameObject>& object, bool isShown) {
    if (GameObject* target = object.Get()) target->SetActive(isShown);
}

}  // namespace

std::string CoinCounter::BonusText(float bonusFactor) {
    // Seven significant digits drop the float noise of the product (0.35 x 100 reads 35).
    return fmt::format("+{:.7g}%", bonusFactor * 100.f);
}

void CoinCounter::OnEnable() {
    Show(coinsFromRaceField, "0");
    Show(totalCoinsField, "0");
    SetShown(tripleCoinsButton, false);
}

void CoinCounter::SetCoins(int raceCoins, float bonusFactor) {
    coinsFromRace = raceCoins;
    ccMultiplier = bonusFactor;
    totalCoins = Wallet::RaceAward(raceCoins, bonusFactor);
    const int level = SaveSystem::GetState().BIKE_UPGRADE_LEVEL;
    Show(ccBonusDescription, CCUtil::ConvertUpgradeLevelToCC(level) + " " + Translations::Get("Bonus"));
    Show(ccBonusField, BonusText(bonusFactor));
}

Sequence CoinCounter::CountField(Ref<Text> field, float from, int to, float rate) {
    const float target = static_cast<float>(to);
    float value = from;
    int frame = 0;
    for (;;) {
        value = std::clamp(value + rate * GetTime().deltaTime, 0.f, target);
        const int shown = static_cast<int>(std::ceil(value));
        Show(field, std::to_string(shown));
        // Every other frame, so the ticks stay apart.
        if (frame++ % 2 == 0) {
            if (SoundManager* sound = SoundManager::Instance()) sound->OnCoinCountUp();
        }
        if (shown >= to) break;
        co_await WaitEndOfFrame();
    }
}

Sequence CoinCounter::CountUp() {
    for (const Ref<Text>& field : {coinsFromRaceField, ccBonusField, totalCoinsField}) {
        if (Text* shown = field.Get()) shown->Object().SetActive(true);
    }
    Show(coinsFromRaceField, "0");
    Show(totalCoinsField, "0");
    co_await WaitSeconds(STEP_PAUSE_SECONDS);
    co_await CountField(coinsFromRaceField, 0, coinsFromRace, static_cast<float>(coinsFromRace) / COUNT_SECONDS);
    co_await WaitSeconds(STEP_PAUSE_SECONDS);
    co_await CountField(totalCoinsField, 0, totalCoins, static_cast<float>(totalCoins) / COUNT_SECONDS);
    SetShown(tripleCoinsButton, true);
    co_await WaitSeconds(STEP_PAUSE_SECONDS);
    SetShown(tripleAttention, true);
}

void CoinCounter::OnTripleCoinsPressed() {
    if (isTripled) return;
    Ref<CoinCounter> self(this);
    // Once banked (the list closed while the video played) there is no total left to triple.
    SDK::RewardedVideo([self] { if (self && self->totalCoins > 0) self->OnAdWatched(); });
}

int CoinCounter::VideoFactor() { return ShopSettings::Data().videoCoinFactor; }

void CoinCounter::OnAdWatched() {
    if (isTripled) return;
    isTripled = true;
    SetShown(tripleAttention, false);
    if (GameObject* button = tripleCoinsButton.Get()) {
        if (auto* pressable = button->GetComponent<Button>()) pressable->interactable = false;
        if (auto* transition = button->GetComponent<UITransitions>()) transition->ScaleOut();
    }
    const int from = totalCoins;
    totalCoins = VideoFactor() * from;
    StartSequence(TripleCountUp(from));
}

Sequence CoinCounter::TripleCountUp(int from) {
    co_await CountField(totalCoinsField, static_cast<float>(from), totalCoins,
                        static_cast<float>(totalCoins) / TRIPLE_COUNT_SECONDS);
}

void CoinCounter::SaveCoins() {
    Wallet::BankAward(totalCoins);
    static_cast<void>(SaveSystem::SaveStateToDisk());
    totalCoins = 0;
}
