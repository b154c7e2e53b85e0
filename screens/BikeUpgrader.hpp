#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Ease.hpp"

class CanvasGroup;
class CCUpgradeScreen;
class CoinShortHint;
class CustomButton;
class GameObject;
class Statbar;
class Text;

// The engine-class offer over the four stat bars: once every bar is full the stamp comes down,
// the bars dim and the class can be bought; at the top class the fully-maxed stamp stays instead.
class BikeUpgrader : public Component {
public:
    static constexpr float STAMP_SECONDS = 0.35f;
    static constexpr float STAMP_START_SCALE = 1.5f;
    static constexpr float DIMMED_ALPHA = 0.25f;
    static constexpr float HIDE_SECONDS = 0.35f;
    static constexpr float HIDE_END_SCALE = 1.25f;
    static constexpr float UNDIM_SECONDS = 1;

    Ref<Text> bikeUpgradeLevelText;
    Ref<GameObject> stamp;
    Ref<GameObject> fullyMaxedStamp;
    Ref<CanvasGroup> statCanvasGroup;
    Ref<CustomButton> upgradeButton;
    Ref<Text> upgradeButtonCoinText;
    Ref<CCUpgradeScreen> upgradeScreen;
    Ref<CoinShortHint> shortHint;
    std::vector<Ref<Statbar>> statbars;
    Event<> OnBuy;

    void Start() override;
    void OnDestroy() override;

    void TryToUpgrade();
    [[nodiscard]] bool CheckForBikeUpgradeAvailable() const;
    [[nodiscard]] int GetUpgradeSum() const;
    void ShowUpgradeButton(bool playAnimations);
    void HideUpgradeButton();
    void OnStatBuy();
    void RefreshUpgradeLevel();
    // Moves every bar by `distance` from where it is; bar i waits (i + 1) x `delay` when the
    // motion takes time. `OnComplete` runs when the last bar arrives.
    void TweenStatBars(Vec3 distance, float duration, Easing scaleFunc, std::function<void()> OnComplete = {},
                       float delay = 0);

    [[nodiscard]] int UpgradeLevel() const { return upgradeLevel; }
    [[nodiscard]] bool IsOfferShown() const;

private:
    void UpgradeToNextLevel();
    void ShowStampAnimated(GameObject& shownStamp);

    int upgradeLevel = 0;
    bool isMaxed = false;
};
