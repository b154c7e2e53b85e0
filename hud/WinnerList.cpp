/*
 * Fills the results list as bikes finish, then reveals it, counts the coins and offers the ways
 * on. AddBike can run while the panel is still hidden, and each new row is laid out from the row
 * before it. Enabling the panel starts ShowSequence, which follows the unpaid and loot flags;
 * Close saves the coins and fades the overlay, and Finish hides the panel and raises onClose once.
 */
#include "hud/WinnerList.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/core/World.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "career/BikeInfo.hpp"
#include "hud/WinnerListItem.hpp"
#include "race/RaceSounds.hpp"
#include "screens/CoinCounter.hpp"
#include "base/UITransitions.hpp"

namespace {

constexpr std::string_view OWNER = "WinnerList";

void SetShown(GameObject* target, bool isShown) {
    if (target) target->SetActive(isShown);
}

}  // namespace

// Copies the latest row's layout, then makes the new row `listItem`, so the next copy starts from
// it. On null, AddBike keeps only the finisher's record in `rows`.
WinnerListItem* WinnerList::CreateListItem() {
    WinnerListItem* last = Wiring::Required(listItem, OWNER, "listItem");
    if (!rowTemplate || !last) {
        Log::Error("The results list has no row to copy; a finisher is left out.");
        return nullptr;
    }
    GameObject* parent = background.Get() ? background.Get() : last->Object().Parent();
    GameObject& row = GetWorld().Instantiate(*rowTemplate, {}, 0, parent);
    row.GetTransform().localScale = {1, 1, 1};
    auto* rect = row.GetComponent<RectTransform>();
    const auto* lastRect = last->Object().GetComponent<RectTransform>();
    if (rect && lastRect) {
        rect->anchorMin = lastRect->anchorMin;
        rect->anchorMax = lastRect->anchorMax;
        rect->pivot = lastRect->pivot;
        rect->anchoredPosition = lastRect->anchoredPosition;
        rect->sizeDelta = lastRect->sizeDelta;
    }
    auto* item = row.GetComponent<WinnerListItem>();
    if (item) listItem = item;
    return item;
}

void WinnerList::AddBike(const BikeInfo& info, float time, int place) {
    const float shownTime = WinnerListItem::DisplayedTime(time);
    WinnerListItem* row = bikesAdded == 0 ? Wiring::Required(listItem, OWNER, "listItem") : CreateListItem();
    // Counted even when no row could be made, so later places stay right: after two bikes, a
    // `place` of 0 becomes 3.
    bikesAdded += 1;
    if (place <= 0) place = bikesAdded;
    rows.push_back({place, info.name, WinnerListItem::FormatTime(shownTime), info.isPlayer});
    if (!row) return;
    row->SetupLineGraphic(info, place);
    row->SetPlacement(place);
    row->SetTime(shownTime);
    row->SetName(info.name);
    if (Object().ActiveInHierarchy()) {
        row->TweenIn();
        RaceSounds::Current().OnWinnerListPlayerAppear();
    }
    if (info.isPlayer && !trophySprites.empty()) {
        if (Image* trophy = Wiring::Required(trophyImage, OWNER, "trophyImage")) {
            // Places past the last sprite share it: with three sprites, place 5 gives index 4,
            // clamped to 2.
            const int index = std::clamp(place - 1, 0, static_cast<int>(trophySprites.size()) - 1);
            trophy->sprite = trophySprites[static_cast<size_t>(index)];
        }
    }
    if (!addedListItems.empty()) {
        const WinnerListItem* previous = addedListItems.back().Get();
        auto* rect = row->Object().GetComponent<RectTransform>();
        // The new row still lies on the previous one, so it moves down by the taller of the two:
        // after a player's row 52 high at -52, a bot's row 32 high goes to -104. SetupLineGraphic
        // sets the heights and has to run first.
        if (previous && rect) rect->anchoredPosition.y -= std::max(previous->Height(), row->Height());
    }
    addedListItems.emplace_back(row);
}

void WinnerList::OnEnable() {
    if (isClosing) return;
    StartSequence(ShowSequence());
}

Sequence WinnerList::ShowSequence() {
    GameObject* continueOne = Wiring::Required(continueButton, OWNER, "continueButton");
    GameObject* continueTwo = Wiring::Required(continueButton2, OWNER, "continueButton2");
    GameObject* firstPlace = Wiring::Required(firstPlaceButton, OWNER, "firstPlaceButton");
    // The results offer no video of their own: a scene may leave this one out.
    GameObject* videoSpin = videoSpinButton.Get();
    for (GameObject* button : {continueOne, continueTwo, firstPlace, videoSpin}) SetShown(button, false);
    RaceSounds::Current().OnShowWinnerList();
    CoinCounter* counter = Wiring::Required(coinCounter, OWNER, "coinCounter");
    // Read before the first wait, so ShowUnpaid has to come before the panel is enabled;
    // `lootButton` is read only after the count.
    if (isUnpaid) {
        if (counter) counter->Object().SetActive(false);
        co_await WaitSeconds(BEFORE_COUNT_SECONDS);
        SetShown(continueOne, true);
        co_return;
    }
    co_await WaitSeconds(BEFORE_COUNT_SECONDS);
    if (counter) co_await counter->CountUp();
    co_await WaitSeconds(AFTER_COUNT_SECONDS);
    if (lootButton) {
        SetShown(firstPlace, true);
    } else {
        SetShown(continueTwo, true);
        SetShown(videoSpin, true);
        SetShown(continueOne, false);
        SetShown(firstPlace, false);
    }
}

void WinnerList::Close() {
    if (isClosing) return;
    // Set first, so a second Close during the fade does not save the coins again, and OnEnable
    // starts no new show.
    isClosing = true;
    if (UITransitions* box = Wiring::Required(boxTransition, OWNER, "boxTransition")) {
        box->ScaleOut();
        box->FadeOut();
    }
    if (CoinCounter* counter = Wiring::Required(coinCounter, OWNER, "coinCounter")) counter->SaveCoins();
    RaceSounds::Current().OnHideWinnerList();
    UITransitions* overlay = Wiring::Required(overlayTransition, OWNER, "overlayTransition");
    if (overlay && Object().ActiveInHierarchy()) {
        // The Ref lets a callback that outlives the list do nothing. A hidden panel has no fade to
        // wait for and finishes at once.
        Ref<WinnerList> self(this);
        overlay->FadeOut([self] { if (self) self->Finish(); });
    } else {
        Finish();
    }
}

void WinnerList::Finish() {
    if (isClosed) return;
    // Set before onClose, so a listener that leads back here cannot raise it twice.
    isClosed = true;
    Object().SetActive(false);
    onClose();
}
