/*
 * Keeps a row of blocks in step with how many upgrades the save holds for one stat. Start and
 * OnNewUpgradeLevel run the same three steps in a fixed order: colours, then level, counts and
 * block objects, then painting, which reads what the first two set. A press goes through
 * TryToUpgrade, which lets UpgradeShop decide, reads the save again and repaints with the grow
 * animation. The alpha of a block's fill colour is the shared record of its state: clear means
 * empty, above zero means filled or growing.
 */
#include "screens/Statbar.hpp"

#include <string>

#include "audio/SoundManager.hpp"
#include "career/BikeUpgradeDataHelperMethods.hpp"
#include "career/SaveSystem.hpp"
#include "career/ShopSettings.hpp"
#include "career/UpgradeShop.hpp"
#include "career/Wallet.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"
#include "base/SimplePool.hpp"
#include "screens/CoinShortHint.hpp"

namespace {

constexpr std::string_view OWNER = "Statbar";

}  // namespace

void Statbar::Start() {
    UpdateColor();
    CreateUpgradeblocks();
    RefreshUpgradeBlocksAndPrice(false);
}

void Statbar::OnDestroy() { Tweens::CancelAll(Object()); }

// The clear colour keeps the filled colour's red, green and blue, so a fade between the two
// changes nothing but the alpha.
void Statbar::UpdateColor() {
    currentColor = startUpgradeColor;
    alphaColor = currentColor;
    alphaColor.a = 0;
}

// The level is read first because the count of blocks bought is asked for that level. Both are
// copies of the save, so a purchase or a new class stays unseen here until this runs again.
void Statbar::ReadBlocksBought() {
    upgradeLevel = SaveSystem::Instance().GetState().BIKE_UPGRADE_LEVEL;
    currentUpgrade = BikeUpgradeDataHelperMethods::BlocksBought(SaveSystem::Instance().GetState(), stat, upgradeLevel);
}

// Can run again after a class change: it spawns just the blocks that are lacking and switches off
// the surplus. Going from 20 blocks to 15 keeps 20 objects, with the last five inactive.
void Statbar::CreateUpgradeblocks() {
    ReadBlocksBought();
    // Both ends are checked before the cast below, since a negative level would turn into a huge
    // index.
    if (upgradeLevel >= 0 && upgradeLevel < ShopSettings::TotalUpgradeLevels()) {
        totalUpgradeBlocks = ShopSettings::Data().upgradeBlocks[static_cast<std::size_t>(upgradeLevel)];
    } else {
        Log::Error("Engine-class level {} is beyond the block table; the {} bar shows {} blocks.", upgradeLevel,
                   SaveState::KeyName(stat), FALLBACK_BLOCKS);
        totalUpgradeBlocks = FALLBACK_BLOCKS;
    }
    GridLayoutGroup* row = Wiring::Required(blockRow, OWNER, "blockRow");
    if (!row || !blockTemplate) return;
    while (static_cast<int>(upgradeBlock.size()) < totalUpgradeBlocks) {
        GameObject& block = SimplePool::Spawn(*blockTemplate, {});
        block.SetParent(&row->Object(), false);
        block.GetTransform().localScale = {1, 1, 1};
        GameObject* fill = block.FindChild("Fill");
        Image* image = fill ? fill->GetComponent<Image>() : nullptr;
        blockObjects.emplace_back(block);
        // An entry is added even when the block has no "Fill" image. The loop ends on this list's
        // size, and index i must name the same block in both lists.
        upgradeBlock.emplace_back(image);
    }
    for (std::size_t i = 0; i < blockObjects.size(); ++i) {
        if (GameObject* block = blockObjects[i].Get()) block->SetActive(static_cast<int>(i) < totalUpgradeBlocks);
    }
    // The row's width is shared out among this class's blocks.
    if (auto* rect = row->Object().GetComponent<RectTransform>(); rect && totalUpgradeBlocks > 0) {
        const float width = rect->sizeDelta.x;
        const float gaps = row->spacing.x * static_cast<float>(totalUpgradeBlocks - 1);
        // With a width of 300, a spacing of 5 and 20 blocks, the gaps take 95 and each cell is
        // (300 - 95) / 20 = 10.25 wide.
        row->cellSize.x = (width - gaps) / static_cast<float>(totalUpgradeBlocks);
        row->columns = totalUpgradeBlocks;
    }
}

void Statbar::OnNewUpgradeLevel() {
    UpdateColor();
    CreateUpgradeblocks();
    RefreshUpgradeBlocksAndPrice(false);
}

void Statbar::RefreshUpgradeBlocksAndPrice(bool playUpgradeAnimation) {
    const int levels = ShopSettings::TotalUpgradeLevels();
    // Leaves before a price is asked for a level outside the table. The blocks keep the look they
    // had.
    if (upgradeLevel < 0 || upgradeLevel >= levels) {
        if (GameObject* button = Wiring::Required(buyButton, OWNER, "buyButton")) button->SetActive(false);
        Log::Error("Engine-class level {} is beyond the price table; the {} bar sells nothing.", upgradeLevel,
                   SaveState::KeyName(stat));
        return;
    }
    const int price = UpgradeShop::BlockPrice(SaveSystem::Instance().GetState(), stat);
    if (Text* label = Wiring::Required(priceText, OWNER, "priceText")) label->text = std::to_string(price);
    if (GameObject* button = Wiring::Required(buyButton, OWNER, "buyButton")) {
        // The button goes once the bar is full, or if the saved level has dropped below the one
        // this bar was built for.
        button->SetActive(currentUpgrade < totalUpgradeBlocks && SaveSystem::Instance().GetState().BIKE_UPGRADE_LEVEL >= upgradeLevel);
    }
    const float seconds = playUpgradeAnimation ? GROW_SECONDS : 0;
    // The list can be shorter than the total, because CreateUpgradeblocks returns early without a
    // row or a template.
    for (int i = 0; i < totalUpgradeBlocks && i < static_cast<int>(upgradeBlock.size()); ++i) {
        Image* block = upgradeBlock[static_cast<std::size_t>(i)].Get();
        if (!block) continue;
        if (i >= currentUpgrade) {
            // Cancelled before the colour is set, or a grow still running would paint the block
            // filled again on its next step.
            Tweens::Cancel(block->Object(), "BlockGrow");
            block->color = alphaColor;
            block->Object().GetTransform().localScale = {1, 1, 1};
            continue;
        }
        // Blocks already filled or growing are skipped, so after a purchase just the new block
        // animates.
        if (block->color.a > 0) continue;
        if (seconds <= 0) {
            block->color = currentColor;
            continue;
        }
        Ref<Image> grown(*block);
        const Color from = alphaColor;
        const Color to = currentColor;
        // The block shrinks from double size into place while it fades in: at p = 0.25 the scale
        // is 1.75 and the alpha is a quarter of the way up. The image is reached through a Ref
        // because it may be gone by the time a step runs.
        Tweens::Float(block->Object(), "BlockGrow", 0, 1, seconds, Ease::QuadOut, [grown, from, to](float p) {
            Image* image = grown.Get();
            if (!image) return;
            const float scale = 2 - p;
            image->Object().GetTransform().localScale = {scale, scale, 1};
            image->color = Math::Lerp(from, to, p);
        }).Unscaled();
        // Its first step comes next frame; a refresh before then leaves the growing block alone.
        block->color.a = 0.01f;
    }
}

// Counts by alpha and not by currentUpgrade, so it reports what is on screen. A block that has
// just begun to grow counts too, thanks to its starting alpha of 0.01.
int Statbar::FilledBlocks() const {
    int filled = 0;
    for (int i = 0; i < totalUpgradeBlocks && i < static_cast<int>(upgradeBlock.size()); ++i) {
        if (const Image* block = upgradeBlock[static_cast<std::size_t>(i)].Get(); block && block->color.a > 0) ++filled;
    }
    return filled;
}

// Whether the coins fall short is worked out before the attempt and used just when the shop
// refuses. A refusal for another reason, such as a full bar, therefore does not flash the coin
// hint.
void Statbar::TryToUpgrade() {
    // The shop checks both the balance and the room left, so presses in one frame can never buy
    // past the bar or below zero coins.
    const bool isShort = Wallet::Instance().Balance() < UpgradeShop::BlockPrice(SaveSystem::Instance().GetState(), stat);
    if (!UpgradeShop::TryBuyBlock(stat)) {
        if (CoinShortHint* hint = Wiring::Required(shortHint, OWNER, "shortHint"); hint && isShort) hint->Flash();
        return;
    }
    // The count must be read again before the repaint, or the block just bought would still lie
    // beyond currentUpgrade and stay clear.
    ReadBlocksBought();
    if (SoundManager* sound = SoundManager::Instance()) sound->OnUpgrade();
    RefreshUpgradeBlocksAndPrice(true);
    // Raised last, so listeners find the counts and the bar already up to date.
    OnBuy.Invoke();
}
