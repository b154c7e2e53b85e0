#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class BikeSelection;
class BikeUpgrader;
class CCUpgradeScreen;
class CustomButton;
class GameObject;
class GridLayoutGroup;
class RarityFlag;
class RectTransform;
class ScrollRect;

// Slides the "LevelSelect" canvas between the championship map and the garage in one eased
// second: the map's strip leaves at the top as the garage comes up from below, the bottom
// buttons are swapped, the stat bars follow and the grid scrolls to the newest bike.
class ScreenTransitioner : public Component {
public:
    static constexpr float SLIDE_SECONDS = 1;
    static constexpr float BARS_OUT_SECONDS = 0.5f;
    static constexpr float BARS_OUT_STAGGER = 0.1f;
    static constexpr int GRID_COLUMNS = 3;

    // The map's elements that leave upwards, and the garage panel that comes up from below.
    std::vector<Ref<RectTransform>> topGroup;
    Ref<RectTransform> bottomGroup;
    Ref<ScrollRect> bikeSelectionView;
    Ref<RectTransform> bikeSelectionContent;
    Ref<GridLayoutGroup> bikeSelectionLayout;
    Ref<RarityFlag> rarityFlag;
    Ref<CustomButton> customizeButton;
    Ref<CustomButton> raceButton;
    Ref<CustomButton> selectButton;
    Ref<CustomButton> backButton;
    Ref<BikeUpgrader> bikeUpgrader;
    Ref<BikeSelection> bikeSelection;
    Ref<CCUpgradeScreen> ccUpgradeScreen;

    // How far everything moves: one screen, the canvas's height (followed as the window changes),
    // so the garage waits wholly below a tall window's map.
    Vec2 scrollDistance{0, 720};
    // How far the stat bars wait off to the side while the map shows.
    float statBarsDistance = 720;

    void Start() override;
    void LateUpdate() override;

    // Each starts from the other resting state and says whether it started: a slide under way
    // or a popup over the garage keeps the view where it is.
    bool TransitionToBikeSelect();
    bool TransitionToLevelSelect();
    [[nodiscard]] bool IsShowingBikeSelect() const;
    // The celebration or the try-it popup is open over the garage: the back button closes it and
    // stays in the garage.
    [[nodiscard]] bool IsPopupOpen() const;
    [[nodiscard]] bool IsSliding() const;

private:
    void Slide(float direction);
    [[nodiscard]] float NewestRowScroll() const;

    std::vector<Vec2> topStart;
    Vec2 bottomStart{};
};
