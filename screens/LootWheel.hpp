#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

class GameObject;
class Image;
class LootCrate;
class RectTransform;
class Sequence;
class Text;
struct VanityItemBike;

// One of the wheel's eight wedges: a coin amount or a bike picture, and where its landing zone
// starts, measured as the wheel's clockwise turn.
struct Wedge {
    bool isCoin = true;
    Ref<Text> txt;
    Ref<Image> wheelsPrize;
    int minTarget = 0;
    // What carries the label and picture round with the wheel.
    Ref<RectTransform> slot;
};

// The prize wheel: prepared with a crate, it spins to the wedge of the crate's prize and then
// presents it: "+N" coins, a new bike (a silhouette first), or a bike already owned with the
// coins it is worth. It only shows what the crate decided.
class LootWheel : public Component {
public:
    static constexpr int WEDGE_COUNT = 8;
    static constexpr int wedgeDegrees = 35;
    static constexpr float SPIN_SECONDS = 5.5f;
    static constexpr int FULL_TURNS_DEGREES = 4 * 360;
    // The glow comes up over the spin's last degrees.
    static constexpr float GLOW_DEGREES = 2;
    static constexpr float SILHOUETTE_SECONDS = 1;
    static constexpr float OWNED_COINS_DELAY_SECONDS = 1;
    static constexpr float STAMP_SECONDS = 0.35f;
    static constexpr float STAMP_START_SCALE = 1.75f;
    // The wedges of the daily crate's bikes, by rarity (common, rare, epic, legendary).
    static constexpr std::array<int, 4> DAILY_BIKE_WEDGES{7, 5, 1, 3};
    // The wedges that swap kind: bikes on the daily crate's wheel, coins on the race crate's.
    static constexpr std::array<int, 2> SWAPPING_WEDGES{3, 7};

    Event<> OnSpinCompleted;
    // Raised the moment the wheel stops on the prize, before it is presented: the prize is banked
    // then, so closing the game while it shows loses nothing.
    Event<> OnSettled;

    Ref<GameObject> spinPivot;
    Ref<GameObject> wheelGraphics;
    Ref<Image> glowEffect;
    // Lights the wedge under the pointer while the glow shows.
    Ref<GameObject> wedgeHighlight;
    // Glow alpha against the fraction of the last degrees behind: (fraction, alpha) keys, rising.
    std::vector<std::pair<float, float>> glowCurve{{0, 0}, {0.35f, 1}, {1, 1}};
    Ref<Image> wheelBg;
    Sprite defaultBg;
    Sprite dailyBg;
    // The bike wedges' pictures: a mystery bike on the race crate's wheel, and on the daily
    // wheel one per rarity, since each rarity has its own wedge there.
    Sprite bikeWedgeSprite;
    std::array<Sprite, 4> dailyBikeWedgeSprites;
    Ref<GameObject> coinContainer;
    Ref<Text> coinResult;
    Ref<GameObject> bikeContainer;
    Ref<Image> bikeRenderer;
    // The bike prize's rarity: a ribbon coloured by rarity with its name.
    Ref<GameObject> rarityFlag;
    Ref<Image> rarityFlagImage;
    Ref<Text> rarityFlagText;
    // The prize bike's name, shown with its rarity once the silhouette lifts.
    Ref<Text> bikeNameText;
    std::array<Sprite, 4> raritySprites;
    Ref<Image> recollectedStamp;
    std::array<Wedge, WEDGE_COUNT> wedgeDisplay;
    // How far from the wheel's centre the wedges' labels ride, in canvas units.
    float wedgeRadius = 150;

    void OnDestroy() override;

    void Prepare(const LootCrate& crate);
    void Spin(const LootCrate& crate);
    // The same without the turning: used where the prize was paid for already.
    void DonotSpin(const LootCrate& crate);
    void ShowCoinContainer(int coins);
    Sequence ShowBikeContainer(std::shared_ptr<VanityItemBike> bike, int coins);

    [[nodiscard]] int Result() const { return result; }
    [[nodiscard]] bool IsSpinning() const { return isSpinning; }
    // The wedge under the pointer at a clockwise turn of `turn` degrees (0..359), or -1.
    [[nodiscard]] int WedgeUnderPointer(float turn) const;
    [[nodiscard]] float GlowAlpha(float fraction) const;

private:
    void ChooseLandingAngle(int minTarget);
    void StartSpin(const LootCrate& crate, bool isAnimated);
    void ApplyAngle(float angle, float endAngle);
    void PlaceWedges(float turn);
    void Present();
    void SetGlowShown(bool isShown);

    int result = 0;
    bool isSpinning = false;
    bool isGlowShown = false;
    // The prize being shown, copied from the crate when the spin starts.
    std::shared_ptr<VanityItemBike> prizeBike;
    // Whether the prize bike was new when the spin began: it is owned by the time it is presented.
    bool isPrizeBikeNew = false;
    int prizeCoins = 0;
};
