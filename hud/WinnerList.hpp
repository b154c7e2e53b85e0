#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

class CoinCounter;
class GameObject;
class Image;
class Sequence;
class UITransitions;
class WinnerListItem;
struct BikeInfo;
struct Prefab;

// The end-of-race panel: a row per finisher in finishing order, the trophy of the player's place,
// the race's coin counter and the buttons to go on. Rows come in from the first finisher on, while
// the panel is still hidden; closing it banks the coins and raises onClose.
class WinnerList : public Component {
public:
    static constexpr float BEFORE_COUNT_SECONDS = 0.5f;
    static constexpr float AFTER_COUNT_SECONDS = 1;

    // What each row shows, kept for tools that print the results.
    struct Row {
        int place = 0;
        std::string name;
        std::string time;
        bool isPlayer = false;
    };

    Ref<GameObject> background;
    // The row every later row is made from; the first row is `listItem` itself.
    const Prefab* rowTemplate = nullptr;
    Ref<WinnerListItem> listItem;
    Ref<CoinCounter> coinCounter;
    Ref<Image> trophyImage;
    // First place first.
    std::vector<Sprite> trophySprites;
    Ref<GameObject> continueButton;
    Ref<GameObject> continueButton2;
    Ref<GameObject> firstPlaceButton;
    Ref<GameObject> videoSpinButton;
    Ref<UITransitions> overlayTransition;
    Ref<UITransitions> boxTransition;
    Event<> onClose;

    void OnEnable() override;

    // `place` 0 takes the next place; bikes that crossed together are given the same one.
    void AddBike(const BikeInfo& info, float time, int place = 0);
    void EnableLootButton() { lootButton = true; }
    // A race that pays nothing (a replay, a time trial): no coins to count and no x3, only the way on.
    void ShowUnpaid() { isUnpaid = true; }
    void Close();
    WinnerListItem* CreateListItem();

    [[nodiscard]] int BikesAdded() const { return bikesAdded; }
    [[nodiscard]] const std::vector<Row>& Rows() const { return rows; }
    [[nodiscard]] const std::vector<Ref<WinnerListItem>>& AddedListItems() const { return addedListItems; }
    [[nodiscard]] bool IsClosed() const { return isClosed; }

private:
    Sequence ShowSequence();
    void Finish();

    std::vector<Ref<WinnerListItem>> addedListItems;
    std::vector<Row> rows;
    bool isUnpaid = false;
    int bikesAdded = 0;
    bool lootButton = false;
    bool isClosing = false;
    bool isClosed = false;
};
