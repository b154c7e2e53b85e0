/*
 * Turns the prize wheel to the wedge of a crate's prize and then presents that prize. Prepare has
 * to come first: it dresses the wedges for the crate and stores the landing angle in `result`,
 * which the spin reads. Spin and DonotSpin share StartSpin and both end in Present, one after a
 * tween and the other at once. ApplyAngle draws the wheel at a given angle, with its highlight and
 * glow. Present raises OnSettled, and the coin or bike display that follows finishes with
 * OnSpinCompleted.
 */
#include "screens/LootWheel.hpp"

#include "audio/SoundManager.hpp"
#include "career/LootCrate.hpp"
#include "data/VanityItemBike.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"
#include "presentation/SpriteAnimator.hpp"
#include "base/Localization.hpp"

#include <cmath>

namespace {

constexpr std::string_view OWNER = "LootWheel";

constexpr float LABEL_HIGHLIGHT_SCALE = 1.2f;
constexpr float PICTURE_HIGHLIGHT_SCALE = 1.1f;
// The highlight reaches a little past each side of a wedge's landing zone.
constexpr int HIGHLIGHT_MARGIN_DEGREES = 2;
// Indexed by the bike's numeric rarity, as `raritySprites` and DAILY_BIKE_WEDGES are, so the three
// must keep the same order.
constexpr const char* RARITY_TERMS[] = {"RARITY_COMMON", "RARITY_RARE", "RARITY_EPIC", "RARITY_LEGENDARY"};

void SetShown(GameObject* object, bool isShown) {
    if (object) object->SetActive(isShown);
}
template <class T>
void SetShown(const Ref<T>& component, bool isShown) {
    if (T* target = component.Get()) target->Object().SetActive(isShown);
}
void SetShown(const Ref<GameObject>& object, bool isShown) { SetShown(object.Get(), isShown); }

void SetScale(GameObject& object, float scale) { object.GetTransform().localScale = {scale, scale, 1}; }

SoundManager* Sound() { return SoundManager::Instance(); }

}  // namespace

// The tweens are attached to the pivot and stamp objects rather than to this component, so they
// are cancelled there.
void LootWheel::OnDestroy() {
    if (GameObject* pivot = spinPivot.Get()) Tweens::CancelAll(*pivot);
    if (Image* stamp = recollectedStamp.Get()) Tweens::CancelAll(stamp->Object());
}

void LootWheel::ChooseLandingAngle(int minTarget) {
    // Half the time the very start of the zone, so some spins stop right on the wedge's edge.
    result = Random::Range(0, 2) == 0 ? minTarget : Random::Range(minTarget, minTarget + wedgeDegrees);
}

void LootWheel::Prepare(const LootCrate& crate) {
    SetGlowShown(false);
    isGlowShown = false;
    if (Image* background = Wiring::Required(wheelBg, OWNER, "wheelBg")) background->sprite = crate.isDaily ? dailyBg : defaultBg;
    // Must run before the loops below, which read `isCoin` to tell coin wedges from bikes. The
    // other wedges keep the kind they were authored with.
    for (const int index : SWAPPING_WEDGES) {
        Wedge& wedge = wedgeDisplay[static_cast<size_t>(index)];
        wedge.isCoin = !crate.isDaily;
        SetShown(wedge.txt, wedge.isCoin);
        SetShown(wedge.wheelsPrize, !wedge.isCoin);
    }
    Log::Debug("Bike Loot: {}", crate.bikeLoot ? crate.bikeLoot->name : std::string("none"));
    Log::Debug("Coins: {}", crate.coins);

    for (size_t i = 0; i < wedgeDisplay.size(); ++i) {
        Image* picture = Wiring::Required(wedgeDisplay[i].wheelsPrize, OWNER, "wheelsPrize");
        if (!picture || wedgeDisplay[i].isCoin) continue;
        picture->sprite = bikeWedgeSprite;
        // On the race wheel the condition fails at once and the shared picture stays. On the daily
        // wheel wedge 5, for example, matches rarity 1 and takes dailyBikeWedgeSprites[1].
        for (size_t rarity = 0; crate.isDaily && rarity < DAILY_BIKE_WEDGES.size(); ++rarity) {
            if (DAILY_BIKE_WEDGES[rarity] == static_cast<int>(i)) picture->sprite = dailyBikeWedgeSprites[rarity];
        }
    }

    SetShown(wheelGraphics, true);
    SetShown(coinContainer, false);
    SetShown(bikeContainer, false);
    SetShown(recollectedStamp, false);
    if (GameObject* pivot = Wiring::Required(spinPivot, OWNER, "spinPivot")) {
        // A spin still running would go on writing its own angle over the reset rotation.
        Tweens::Cancel(*pivot, "Spin");
        pivot->GetTransform().localRotationDegrees = 0;
    }
    isSpinning = false;

    size_t bikesPassed = 0;
    // A crate can carry both a bike and coins; the bike then decides the landing, and the coins
    // are only what an owned bike pays.
    const bool isCoinPrize = crate.coins > 0 && !crate.bikeLoot;
    for (size_t i = 0; i < wedgeDisplay.size(); ++i) {
        Wedge& wedge = wedgeDisplay[i];
        if (!wedge.isCoin) {
            ++bikesPassed;
            continue;
        }
        // `availableCoins` lists amounts for coin wedges only, so the bikes passed are subtracted:
        // with bikes on wedges 1 and 3, wedge 4 takes entry 2.
        const size_t coinIndex = i - bikesPassed;
        if (coinIndex >= crate.availableCoins.size()) {
            Log::Error("The crate lists {} coin amounts; the wheel has more coin wedges.", crate.availableCoins.size());
            continue;
        }
        const int amount = crate.availableCoins[coinIndex];
        if (Text* label = Wiring::Required(wedge.txt, OWNER, "txt")) label->text = std::to_string(amount);
        // If several wedges show the winning amount, the last of them sets the landing angle.
        if (isCoinPrize && amount == crate.coins) ChooseLandingAngle(wedge.minTarget);
    }
    if (crate.bikeLoot) {
        if (crate.isDaily) {
            // The wheel must stop on the wedge that pictures this rarity: rarity 2 lands on wedge
            // 1, anywhere in its zone with no preference for the edge.
            const int index = DAILY_BIKE_WEDGES[static_cast<size_t>(crate.bikeLoot->rarity)];
            const int start = wedgeDisplay[static_cast<size_t>(index)].minTarget;
            result = Random::Range(start, start + wedgeDegrees);
        } else {
            // The race wheel's bike wedges share one mystery picture, so any of them can stand for
            // the prize.
            std::vector<int> bikeStarts;
            for (const Wedge& wedge : wedgeDisplay) {
                if (!wedge.isCoin) bikeStarts.push_back(wedge.minTarget);
            }
            if (!bikeStarts.empty()) {
                ChooseLandingAngle(bikeStarts[static_cast<size_t>(Random::Range(0, static_cast<int>(bikeStarts.size())))]);
            }
        }
    }
    PlaceWedges(0);
}

void LootWheel::Spin(const LootCrate& crate) { StartSpin(crate, true); }

void LootWheel::DonotSpin(const LootCrate& crate) { StartSpin(crate, false); }

void LootWheel::StartSpin(const LootCrate& crate, bool isAnimated) {
    prizeBike = crate.bikeLoot;
    // Has to be read before Present raises OnSettled, because banking the prize unlocks the bike.
    isPrizeBikeNew = prizeBike && !prizeBike->unlocked;
    prizeCoins = crate.coins;
    // Negative angles turn the wheel clockwise. A `result` of 100 gives -1540: four full turns,
    // then 100 degrees more.
    const float endAngle = static_cast<float>(-FULL_TURNS_DEGREES - result);
    if (SoundManager* sound = Sound()) sound->OnSpinningWheel();
    GameObject* pivot = Wiring::Required(spinPivot, OWNER, "spinPivot");
    // A missing pivot takes the same path as an unanimated spin, so the prize is still settled and
    // presented.
    if (!isAnimated || !pivot) {
        ApplyAngle(endAngle, endAngle);
        Present();
        return;
    }
    isSpinning = true;
    Ref<LootWheel> self(this);
    Tweens::Float(*pivot, "Spin", 0, endAngle, SPIN_SECONDS, Ease::QuintOut,
                  [self, endAngle](float angle) { if (self) self->ApplyAngle(angle, endAngle); })
        .OnComplete([self] { if (self) self->Present(); });
}

void LootWheel::ApplyAngle(float angle, float endAngle) {
    if (GameObject* pivot = Wiring::Required(spinPivot, OWNER, "spinPivot")) pivot->GetTransform().localRotationDegrees = angle;
    // Folds the rotation into a clockwise turn from 0 up to 360: -1540 becomes 100. Adding 360
    // before the second fmod covers a positive angle, so 10 becomes 350.
    const float turn = std::fmod(std::fmod(-angle, 360.f) + 360.f, 360.f);
    PlaceWedges(turn);
    // The angle falls towards `endAngle`, so this holds for the last two degrees. With an end of
    // -1540 the glow starts below -1538, and at -1539 the fraction is 0.5.
    const bool isGlowing = angle < endAngle + GLOW_DEGREES;
    if (isGlowing) {
        // Keeps the shimmer to one per Prepare, since this code runs on each tween step and hiding
        // the glow does not clear the flag.
        if (!isGlowShown) {
            isGlowShown = true;
            if (SoundManager* sound = Sound()) sound->OnShimmer();
        }
        SetGlowShown(true);
        if (Image* glow = Wiring::Required(glowEffect, OWNER, "glowEffect")) {
            const float fraction = (endAngle + GLOW_DEGREES - angle) / GLOW_DEGREES;
            glow->color = Color::White().WithAlpha(GlowAlpha(fraction));
        }
    }
    // Between zones this is -1, which matches no index, so the loop returns every label and
    // picture to normal size.
    const int under = WedgeUnderPointer(turn);
    for (size_t i = 0; i < wedgeDisplay.size(); ++i) {
        const Wedge& wedge = wedgeDisplay[i];
        const bool isUnder = static_cast<int>(i) == under;
        if (Text* label = Wiring::Required(wedge.txt, OWNER, "txt")) SetScale(label->Object(), isUnder ? LABEL_HIGHLIGHT_SCALE : 1.f);
        if (Image* picture = Wiring::Required(wedge.wheelsPrize, OWNER, "wheelsPrize")) SetScale(picture->Object(), isUnder ? PICTURE_HIGHLIGHT_SCALE : 1.f);
        // The glow sits behind whatever the winning wedge shows, amount or bike.
        Image* glow = Wiring::Required(glowEffect, OWNER, "glowEffect");
        auto* glowRect = glow ? glow->Object().GetComponent<RectTransform>() : nullptr;
        if (RectTransform* slot = Wiring::Required(wedge.slot, OWNER, "slot"); isUnder && isGlowing && glowRect && slot) {
            glowRect->anchoredPosition = slot->anchoredPosition;
        }
    }
}

int LootWheel::WedgeUnderPointer(float turn) const {
    for (size_t i = 0; i < wedgeDisplay.size(); ++i) {
        const auto start = static_cast<float>(wedgeDisplay[i].minTarget);
        if (start - HIGHLIGHT_MARGIN_DEGREES <= turn && turn <= start + wedgeDegrees + HIGHLIGHT_MARGIN_DEGREES) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Interpolates linearly between the keys around `fraction` and holds the end values outside them.
// With the default curve 0.175 lies halfway between 0 and 0.35 and gives 0.5. Two keys at the same
// fraction would divide by zero, so the later key's alpha is used.
float LootWheel::GlowAlpha(float fraction) const {
    if (glowCurve.empty()) return 1;
    if (fraction <= glowCurve.front().first) return glowCurve.front().second;
    for (size_t i = 1; i < glowCurve.size(); ++i) {
        const auto [x1, y1] = glowCurve[i];
        if (fraction <= x1) {
            const auto [x0, y0] = glowCurve[i - 1];
            return x1 > x0 ? y0 + (y1 - y0) * (fraction - x0) / (x1 - x0) : y1;
        }
    }
    return glowCurve.back().second;
}

void LootWheel::PlaceWedges(float turn) {
    // Wedge i is under the pointer (at the top) when the wheel has turned clockwise to the middle
    // of its zone, so it is drawn that far counter-clockwise from the top.
    for (const Wedge& wedge : wedgeDisplay) {
        RectTransform* slot = Wiring::Required(wedge.slot, OWNER, "slot");
        if (!slot) continue;
        const float middle = static_cast<float>(wedge.minTarget) + wedgeDegrees * 0.5f;
        // Measured clockwise from the top, hence sine for x and cosine for y. A zone starting at 0
        // has its middle at 17.5: unturned, at radius 150, it sits near (-45, 143), and a turn of
        // 17.5 brings it to (0, 150).
        const float clockwise = (turn - middle) * Math::DEG_TO_RAD;
        slot->anchoredPosition = {wedgeRadius * std::sin(clockwise), wedgeRadius * std::cos(clockwise)};
    }
}

void LootWheel::Present() {
    isSpinning = false;
    // Comes before any display starts, and after `isSpinning` is cleared, so handlers already see
    // a stopped wheel.
    OnSettled();
    SetGlowShown(false);
    if (!prizeBike) {
        ShowCoinContainer(prizeCoins);
        return;
    }
    StartSequence(ShowBikeContainer(prizeBike, prizeCoins));
}

void LootWheel::SetGlowShown(bool isShown) {
    SetShown(glowEffect, isShown);
    SetShown(wedgeHighlight, isShown);
}

void LootWheel::ShowCoinContainer(int coins) {
    if (Text* label = Wiring::Required(coinResult, OWNER, "coinResult")) label->text = "+" + std::to_string(coins);
    SetShown(coinContainer, true);
    SetShown(bikeContainer, false);
    SetShown(wheelGraphics, false);
    SetShown(recollectedStamp, false);
    if (SoundManager* sound = Sound()) sound->OnLootCoins();
    OnSpinCompleted();
}

// `bike` is taken by value so that the coroutine holds its own share and the bike outlives the
// waits.
Sequence LootWheel::ShowBikeContainer(std::shared_ptr<VanityItemBike> bike, int coins) {
    // The spin's own prize was banked as the wheel settled; it is shown as it was before.
    const bool isNew = bike == prizeBike ? isPrizeBikeNew : !bike->unlocked;
    SetShown(bikeContainer, true);
    SetShown(wheelGraphics, false);
    SetShown(rarityFlag, false);
    if (Text* name = Wiring::Required(bikeNameText, OWNER, "bikeNameText")) name->text.clear();
    if (Image* picture = Wiring::Required(bikeRenderer, OWNER, "bikeRenderer")) {
        picture->sprite = Sprite::Load(std::string(SpriteAnimator::BIKE_ART_FOLDER) + bike->shopSprite);
        // Opaque black over the picture leaves just its outline; dropping the overlay's alpha to 0
        // after the wait reveals the bike.
        picture->material = ImageMaterial::Overlay;
        picture->color = Color{0, 0, 0, 1};
    }
    co_await WaitSeconds(SILHOUETTE_SECONDS);
    // Looked up again rather than kept across the wait, during which the image may have been
    // destroyed.
    if (Image* picture = Wiring::Required(bikeRenderer, OWNER, "bikeRenderer")) picture->color = Color{1, 1, 1, 0};
    const auto rarity = static_cast<size_t>(bike->rarity);
    if (Image* flag = Wiring::Required(rarityFlagImage, OWNER, "rarityFlagImage"); flag && rarity < raritySprites.size()) flag->sprite = raritySprites[rarity];
    if (Text* label = Wiring::Required(rarityFlagText, OWNER, "rarityFlagText"); label && rarity < std::size(RARITY_TERMS)) {
        label->text = Translations::Get(RARITY_TERMS[rarity]);
    }
    SetShown(rarityFlag, true);
    if (Text* name = Wiring::Required(bikeNameText, OWNER, "bikeNameText")) name->text = Localization::ShownBikeName(bike->name);
    // A new bike ends the sequence here, without its coins. An owned one goes on to
    // ShowCoinContainer, which raises OnSpinCompleted instead, so neither path raises it twice.
    if (isNew) {
        if (SoundManager* sound = Sound()) sound->OnUpgradeCC();
        OnSpinCompleted();
        co_return;
    }
    if (Image* stamp = Wiring::Required(recollectedStamp, OWNER, "recollectedStamp")) {
        GameObject& stampObject = stamp->Object();
        stampObject.SetActive(true);
        if (SoundManager* sound = Sound()) sound->OnUiStamp();
        Ref<Image> stampRef(stamp);
        SetScale(stampObject, STAMP_START_SCALE);
        stamp->color = Color::White().WithAlpha(0);
        const TweenHandle tween = Tweens::Float(stampObject, "Stamp", STAMP_START_SCALE, 1, STAMP_SECONDS, Ease::CircIn,
                                                [stampRef](float scale) {
                                                    Image* shown = stampRef.Get();
                                                    if (!shown) return;
                                                    SetScale(shown->Object(), scale);
                                                    // The alpha follows the eased progress from 1.75 down to 1.
                                                    const float eased = (STAMP_START_SCALE - scale) / (STAMP_START_SCALE - 1);
                                                    shown->color = Color::White().WithAlpha(eased);
                                                });
        static_cast<void>(tween);
    }
    // The wait is not tied to the stamp's tween; it must stay longer than STAMP_SECONDS, or the
    // coin display would hide the stamp before it lands.
    co_await WaitSeconds(OWNED_COINS_DELAY_SECONDS);
    ShowCoinContainer(coins);
}
