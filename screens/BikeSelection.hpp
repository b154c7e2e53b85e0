#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/sequence/Sequence.hpp"

class BikeSelectButton;
class CCUpgradeScreen;
class CustomButton;
class GameObject;
class Image;
class RarityFlag;
class VideoQuestion;
class RectTransform;
class Text;
struct Prefab;
struct VanityItemBike;

// The garage's bike grid and large preview. Tapping an owned bike makes it the racing bike (in
// memory); the confirm button writes the choice. A bike not owned is previewed darkened and can
// be raced once after a rewarded video.
class BikeSelection : public Component {
public:
    static constexpr float NOTICE_SECONDS = 2.5f;
    // The preview bobs gently, as a bike idling on its stand.
    static constexpr float BOB_HEIGHT = 6;
    static constexpr float BOB_SPEED = 2.4f;

    Ref<Image> bikeRenderer;
    Ref<GameObject> lockContainer;
    Ref<RarityFlag> rarityFlag;
    Ref<CCUpgradeScreen> ccUpgradeScreen;
    Ref<CustomButton> lockInBikeButton;
    Ref<Text> lockInBikeButtonText;
    // The previewed bike's name.
    Ref<Text> bikeNameText;
    const Prefab* bikeButtonTemplate = nullptr;
    Ref<RectTransform> scrollRectContent;
    Ref<GameObject> tryItPopup;
    Ref<Image> tryItPopupBikeRenderer;
    // The "no video available" notice of a failed try-it request.
    Ref<GameObject> noVideoNotice;
    // Asks, with the bike's picture, before the try-it video starts; none starts it at once.
    Ref<VideoQuestion> videoQuestion;

    Color lockColor{0, 0, 0, 0.5f};
    Color unlockPreviewColor{1, 1, 1, 0};

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    [[nodiscard]] int IsNewIndex() const { return isNewIndex; }
    [[nodiscard]] int CurrentIndex() const { return currentIndex; }
    [[nodiscard]] const std::vector<Ref<BikeSelectButton>>& Buttons() const { return bikeSelectionButtons; }

    void OnBikeSelecButtonClicked(BikeSelectButton& btn);
    // Refreshes every cell (ownership and new badges may have changed).
    void UpdateButtons();
    void UpdatePreviewSprite();
    void SetTryBike();
    void ShowTryItPopup();
    void PlayVideoToTryIt();
    void SelectCurrentBike();
    // As the garage opens: the preview shows the bike the next race is ridden on (the one being
    // tried, else the selection), not the last one looked at before the garage was left.
    void ShowRiddenBike();
    void CloseTryItPopup();
    [[nodiscard]] bool IsTryItPopupOpen() const;

    // The picture of a bike in the grid and the one drawn for the large preview.
    [[nodiscard]] static std::string CellArt(const VanityItemBike& bike);
    [[nodiscard]] static std::string LargeArt(const VanityItemBike& bike);

private:
    Sequence GarageStart();
    void CreateButtons();
    // The confirm button says what pressing it would do: "In use" on the bike already confirmed.
    void RefreshSelectLabel();
    void ShowNoVideoNotice();
    [[nodiscard]] const std::shared_ptr<VanityItemBike>* BikeAt(int index) const;

    std::vector<std::shared_ptr<VanityItemBike>> bikes;
    std::vector<Ref<BikeSelectButton>> bikeSelectionButtons;
    int currentIndex = 0;
    int previousIndex = 0;
    int isNewIndex = -1;
    float bobSeconds = 0;
    Vec2 previewRestPosition{};
    bool isPreviewRestTaken = false;
};
