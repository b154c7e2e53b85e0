#pragma once

#include <vector>

#include "career/SaveState.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class CoinShortHint;
class GameObject;
class GridLayoutGroup;
class Image;
class Text;
struct Prefab;

// One stat's bar of upgrade blocks at the current engine class, with the price of the next block
// on its buy button.
class Statbar : public Component {
public:
    // Blocks shown for a class beyond the block table.
    static constexpr int FALLBACK_BLOCKS = 20;
    static constexpr float GROW_SECONDS = 0.25f;

    SaveState::Keys stat = SaveState::Keys::SPEED_UPGRADE;
    Ref<Text> priceText;
    // The buy button (the price's parent).
    Ref<GameObject> buyButton;
    // Where the blocks are laid out, and the pooled block they are made of (its child "Fill" is
    // the block's colour).
    Ref<GridLayoutGroup> blockRow;
    const Prefab* blockTemplate = nullptr;
    Ref<CoinShortHint> shortHint;
    Event<> OnBuy;

    Color startUpgradeColor{1, 0.87f, 0.4f, 1};

    void Start() override;
    void OnDestroy() override;

    void TryToUpgrade();
    void OnNewUpgradeLevel();
    void RefreshUpgradeBlocksAndPrice(bool playUpgradeAnimation);

    [[nodiscard]] int CurrentUpgrade() const { return currentUpgrade; }
    [[nodiscard]] int TotalUpgradeBlocks() const { return totalUpgradeBlocks; }
    [[nodiscard]] int UpgradeLevel() const { return upgradeLevel; }
    // Blocks shown filled (their colour not clear), for the eye and for tests.
    [[nodiscard]] int FilledBlocks() const;
    [[nodiscard]] const std::vector<Ref<Image>>& Blocks() const { return upgradeBlock; }

private:
    void CreateUpgradeblocks();
    void UpdateColor();
    void ReadBlocksBought();

    std::vector<Ref<Image>> upgradeBlock;
    std::vector<Ref<GameObject>> blockObjects;
    int currentUpgrade = 0;
    int totalUpgradeBlocks = 0;
    int upgradeLevel = 0;
    Color currentColor{};
    Color alphaColor{};
};
