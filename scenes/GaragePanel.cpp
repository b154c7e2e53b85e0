/*
 * Builds the garage as a tree of UI objects and fills in the references its components work with;
 * the behaviour itself lives in those components. The helpers each make one branch and return the
 * part that others must point at. BuildGarage calls them in order of need: the transitioner first,
 * since its distances place the garage and the stat bars, then the bike selection, the stat panel,
 * the popups and the buttons. The transitioner's own references come last, once everything they
 * point at exists. Several parts are found again by child name, so those names are part of the
 * wiring.
 */
#include "scenes/GaragePanel.hpp"

#include <array>
#include <string>

#include "career/SaveState.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/SceneKit.hpp"
#include "screens/BikeSelectButton.hpp"
#include "screens/BikeSelection.hpp"
#include "screens/BikeUpgrader.hpp"
#include "screens/BuyButton.hpp"
#include "screens/CCUpgradeScreen.hpp"
#include "screens/CoinShortHint.hpp"
#include "screens/CoinCountUp.hpp"
#include "screens/ConfettiRain.hpp"
#include "screens/CustomButton.hpp"
#include "screens/LevelSelectController.hpp"
#include "screens/RarityFlag.hpp"
#include "screens/ScreenTransitioner.hpp"
#include "screens/ShopTutorial.hpp"
#include "screens/Statbar.hpp"
#include "base/TextMaterials.hpp"
#include "base/UITransitions.hpp"
#include "screens/VanityButton.hpp"

namespace {

constexpr Color INK{0.106f, 0.165f, 0.255f, 1};
constexpr Color GOLD{1, 0.84f, 0.25f, 1};
// One size serves the cell prefab, the grid layout and the wheel step, so changing it here keeps
// the three in agreement.
constexpr Vec2 CELL{136, 104};
constexpr Vec2 CELL_SPACING{10, 10};
// The garage fits the narrowest canvas (4:3, 960 units wide): the bikes hold the left side and
// the stat panel the right, with room between them on wider screens.
constexpr float LEFT_X = 250;
constexpr float PANEL_X = -272;
constexpr Vec2 PANEL{500, 470};
// Three cells, the two gaps between them and 8 units of padding on each side: 408 + 20 + 16 = 444.
// The padding set in BuildSelection and the column count must change together with this.
constexpr float GRID_WIDTH = 3 * CELL.x + 2 * CELL_SPACING.x + 16;
// Two full rows and the start of a third: 8 of padding, 104, a gap of 10, 104 and another gap make
// 236, which leaves 14 units of the next row in sight.
constexpr float GRID_HEIGHT = 250;
constexpr float GRID_Y = -200;
// The grid panel's art: its border spans 550 x 254 of its 560 x 268.
constexpr Vec2 GRID_PANEL{(GRID_WIDTH + 6) * 560 / 550, (GRID_HEIGHT + 6) * 268 / 254};
// These words end the asset paths, and their order fixes the index of each sprite in the arrays
// RaritySprites makes.
constexpr std::array<const char*, 4> RARITY_ART = {"common", "rare", "epic", "legendary"};

GameObject& Element(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    return SceneKit::MakeElement(parent, std::move(name), anchor, position, size);
}

Image& Picture(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view art) {
    return SceneKit::AddPicture(parent, std::move(name), position, size, art);
}

// Centred on its parent and deaf to the pointer, so a label lying on a button doesn't take the
// press meant for the button under it.
Text& Label(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string text, float fontSize,
            Color color = Color::White()) {
    Text& label = SceneKit::AddText(Element(parent, std::move(name), {0.5f, 0.5f}, position, size), std::move(text), fontSize,
                                    TextMaterials::Outline3D(), color);
    label.raycastTarget = false;
    return label;
}

// The image stays a pointer target, which gives the button its area to press. Nothing is wired to
// onClick here: the caller adds a handler or passes the button to a component.
CustomButton& MakeButton(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, std::string_view art) {
    GameObject& element = Element(parent, std::move(name), anchor, position, size);
    SceneKit::AddImage(element, art);
    return element.AddComponent<CustomButton>();
}

// Loads one sprite per rarity: the prefix "ui/garage_cell_" gives "ui/garage_cell_epic" at index
// 2. Each prefix needs art under all four names.
std::array<Sprite, 4> RaritySprites(const std::string& prefix) {
    std::array<Sprite, 4> sprites;
    for (std::size_t i = 0; i < sprites.size(); ++i) sprites[i] = Sprite::Load(prefix + RARITY_ART[i]);
    return sprites;
}

// The flag starts with the common art and no text. RarityFlag holds the image, the label and all
// four sprites, so it can show another rarity without loading anything.
RarityFlag& MakeRarityFlag(GameObject& parent, std::string name, Vec2 position) {
    GameObject& object = Element(parent, std::move(name), {0.5f, 0.5f}, position, {220, 64});
    auto& flag = object.AddComponent<RarityFlag>();
    Image& image = SceneKit::AddImage(object, "ui/rarity_flag_common");
    image.raycastTarget = false;
    flag.rarityRenderer = image;
    flag.rarityText = Label(object, "Text", {-6, 4}, {190, 48}, "", 28);
    flag.sprites = RaritySprites("ui/rarity_flag_");
    return flag;
}

// The static registers the prefab on the first call, and later calls return the same one.
// BikeSelection keeps its address rather than a copy, so the prefab has to last as long as the
// run.
const Prefab& CellPrefab() {
    static const Prefab& prefab = Prefabs::Register("GarageBikeCell", [](GameObject& root) {
        // Only the size counts here: the position is left at zero because the grid layout places
        // each cell.
        root.AddComponent<RectTransform>().Place({0, 1}, {0, 0}, CELL);
        auto& cell = root.AddComponent<BikeSelectButton>();
        Image& frame = SceneKit::AddImage(root, "ui/garage_cell_common");
        cell.buttonRenderer = frame;
        cell.actualButton = root.AddComponent<CustomButton>();
        cell.bikeRenderer = Picture(root, "Bike", {0, -2}, {122, 90}, "bikes/dustrunner_shop");
        cell.frameSprites = RaritySprites("ui/garage_cell_");
        cell.newMarker = Picture(root, "New", {-40, 38}, {66, 34}, "ui/badge_new").Object();
        Label(*cell.newMarker, "Text", {0, 1}, {60, 26}, Translations::Get("NEW_BIKE_BADGE"), 18);
        // The lock's text is a child of its picture, so switching the container on or off takes
        // both along.
        GameObject& lock = Picture(root, "CCLock", {22, -36}, {96, 34}, "ui/badge_cc_lock").Object();
        cell.CCLockText = Label(lock, "Text", {9, 1}, {70, 26}, "", 18);
        cell.lockAtCCContainer = lock;
        cell.tryItButton = Picture(root, "TryIt", {46, 30}, {42, 42}, "ui/badge_try").Object();
    });
    return prefab;
}

// One step of a stat bar: a slot with a fill inside it. Its 28 by 44 size must match the cell size
// MakeStatbar gives the row's layout.
const Prefab& BlockPrefab() {
    static const Prefab& prefab = Prefabs::Register("GarageUpgradeBlock", [](GameObject& root) {
        root.AddComponent<RectTransform>().Place({0, 1}, {0, 0}, {28, 44});
        SceneKit::AddImage(root, "ui/block_slot").raycastTarget = false;
        GameObject& fill = root.CreateChild("Fill");
        // Three units off each side leave a fill of 22 by 38, so the slot's edge stays visible
        // around it.
        fill.AddComponent<RectTransform>().Stretch(3, 3, 3, 3);
        Image& image = SceneKit::AddImage(fill, "ui/block_fill");
        image.raycastTarget = false;
        // The fill starts clear, so a new block reads as an empty slot until its colour is set.
        image.color = Color::Clear();
    });
    return prefab;
}

// The component sits on the holder and only the line under it starts switched off. Were the
// component on the line itself, hiding the line would switch off the component too.
CoinShortHint& MakeShortHint(GameObject& parent, Vec2 position) {
    GameObject& holder = Element(parent, "CoinShortHint", {1, 0.5f}, position, {420, 44});
    auto& hint = holder.AddComponent<CoinShortHint>();
    GameObject& line = Element(holder, "Line", {0.5f, 0.5f}, {0, 0}, {420, 44});
    SceneKit::AddImage(line, "ui/hint_strip").raycastTarget = false;
    Label(line, "Text", {0, 1}, {400, 40}, Translations::Get("NOT_ENOUGH_COINS"), 24);
    line.SetActive(false);
    return hint;
}

// Icon, blocks, and a buy button with its price and coin, in one row.
Statbar& MakeStatbar(GameObject& panel, SaveState::Keys stat, const char* icon, const char* term, float y,
                     CoinShortHint& hint) {
    GameObject& row = Element(panel, std::string("Statbar_") + icon, {0.5f, 0.5f}, {0, y}, {PANEL.x - 10, 76});
    auto& bar = row.AddComponent<Statbar>();
    bar.stat = stat;
    // The one hint is shared: all four bars and the upgrader point at the same strip, so two
    // shortages never show two strips.
    bar.shortHint = hint;
    Picture(row, "Icon", {-208, 0}, {60, 60}, std::string("ui/stat_") + icon);
    Text& name = SceneKit::AddText(Element(row, "Name", {0.5f, 0.5f}, {-66, 26}, {220, 26}), Translations::Get(term), 20,
                                   TextMaterials::Plain(), INK);
    name.horizontalAlign = HorizontalAlign::Left;
    name.raycastTarget = false;
    // The width holds exactly eight blocks: 8 * 28 plus 7 gaps of 4 is 252. A stat with more steps
    // would need a wider row or smaller blocks.
    GameObject& blocks = Element(row, "Blocks", {0.5f, 0.5f}, {-52, -8}, {252, 44});
    auto& layout = blocks.AddComponent<GridLayoutGroup>();
    layout.cellSize = {28, 44};
    layout.spacing = {4, 0};
    bar.blockRow = layout;
    // The bar gets the template and the layout to put copies in; no block is made here.
    bar.blockTemplate = &BlockPrefab();

    CustomButton& buy = MakeButton(row, "Buy", {0.5f, 0.5f}, {168, 0}, {136, 62}, "hud/button_green");
    // The click goes straight to the bar, which also holds the button's object, the price and the
    // hint.
    buy.onClick.Add(bar, &Statbar::TryToUpgrade);
    bar.buyButton = buy.Object();
    auto& look = buy.Object().AddComponent<BuyButton>();
    // MakeButton has already put the image on this object, so the lookup finds it.
    look.buttonImage = buy.Object().GetComponent<Image>();
    look.coinImg = Picture(buy.Object(), "Coin", {-40, 2}, {36, 36}, "hud/coin");
    look.activeCoin = Sprite::Load("hud/coin");
    look.inactiveCoin = Sprite::Load("ui/coin_inactive");
    // One label is given to both components: the bar as its price, and the button's look, which
    // handles it along with the coin and the background.
    Text& price = Label(buy.Object(), "Price", {16, 2}, {84, 40}, "0", 26);
    bar.priceText = price;
    look.priceText = price;
    return bar;
}

// Builds the left side: the preview above, the scrolling grid below. The selection it returns is
// not complete yet: the confirm button, the two popups, the popup's bike picture and the no-video
// notice are set later by BuildTryItPopup and BuildGarage.
BikeSelection& BuildSelection(GameObject& garage) {
    auto& selection = garage.AddComponent<BikeSelection>();
    GameObject& preview = Element(garage, "BikePreview", {0, 0.5f}, {LEFT_X, 176}, {440, 290});
    Picture(preview, "Stand", {0, -112}, {420, 66}, "ui/preview_stand");
    Image& bike = Picture(preview, "Bike", {0, 14}, {400, 260}, "bikes_large/dustrunner_shop");
    bike.material = ImageMaterial::Overlay;
    selection.bikeRenderer = bike;
    selection.lockContainer = Picture(preview, "Lock", {0, 10}, {110, 126}, "ui/padlock").Object();
    selection.rarityFlag = MakeRarityFlag(preview, "RarityFlag", {120, 118});
    selection.bikeNameText = Label(preview, "BikeName", {160, 74}, {300, 38}, "", 26, GOLD);

    // The panel's art draws its border inside its rect: drawn a little larger behind the view, so
    // the cells clip at the border and a row scrolled half out reads as more to scroll to.
    SceneKit::AddImage(Element(garage, "BikeGridPanel", {0, 0.5f}, {LEFT_X, GRID_Y - 4}, GRID_PANEL), "ui/grid_panel")
        .raycastTarget = false;
    // BuildGarage looks up "BikeGrid" and "BikeGrid/Content" by name and uses the results without
    // a check, so a rename here has to be made there too.
    GameObject& view = Element(garage, "BikeGrid", {0, 0.5f}, {LEFT_X, GRID_Y}, {GRID_WIDTH, GRID_HEIGHT});
    // This image is there to give the mask its shape and is not meant to be seen; the visible
    // border is the separate panel behind it.
    SceneKit::AddImage(view, "ui/grid_panel").color = Color::Clear();
    view.AddComponent<Mask>().showMaskGraphic = false;
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.horizontal = false;
    // One wheel step is a cell and its gap, 104 + 10 = 114, so the grid moves by whole rows and
    // keeps its alignment.
    scroll.wheelStep = CELL.y + CELL_SPACING.y;
    GameObject& content = view.CreateChild("Content");
    auto& contentRect = content.AddComponent<RectTransform>();
    // Anchored across the view's top edge with the pivot on that edge: the content is as wide as
    // the view, since its width delta is 0, and grows downward as rows are added. A centred pivot
    // would push the first row up out of view.
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0.5f, 1};
    contentRect.sizeDelta = {0, GRID_HEIGHT};
    auto& grid = content.AddComponent<GridLayoutGroup>();
    grid.cellSize = CELL;
    grid.spacing = CELL_SPACING;
    // These 8 units on the left and right are the 16 counted in GRID_WIDTH.
    grid.padding = {8, 8, 8, 8};
    grid.columns = ScreenTransitioner::GRID_COLUMNS;
    // The height set above is only a start: the layout resizes the content to its rows, which
    // gives the scroll view its range.
    grid.resizesToFit = true;
    scroll.content = contentRect;
    // The selection, the scroll view and later the transitioner share this one rect, so cells
    // added under it are the ones that scroll.
    selection.scrollRectContent = contentRect;
    selection.bikeButtonTemplate = &CellPrefab();
    return selection;
}

// Builds the popup for a raised engine class and hands its parts to CCUpgradeScreen. The upgrader,
// the selection and the transitioner all point at this one screen.
CCUpgradeScreen& BuildCelebration(GameObject& popups) {
    GameObject& popup = SceneKit::MakePopup(popups, "CCUpgradeScreen", {760, 600}, "ui/celebration_panel", 0.6f);
    auto& screen = popup.AddComponent<CCUpgradeScreen>();
    // MakePopup supplies the children "Box" and "Overlay", each with its UITransitions. Both are
    // used unchecked, so this relies on those names.
    GameObject& box = *popup.FindChild("Box");
    screen.overlayTransition = popup.FindChild("Overlay")->GetComponent<UITransitions>();
    screen.boxTransition = box.GetComponent<UITransitions>();
    Label(box, "Title", {0, 236}, {600, 50}, Translations::Get("CC_UPGRADE_TITLE"), 34);
    screen.headlineText = Label(box, "Headline", {0, 134}, {520, 96}, "100CC", 84, GOLD);
    // The caption, burst, bike and flag hang under one object, so the screen can show or hide the
    // whole new-bike part at once when there is no bike to announce.
    GameObject& newBike = Element(box, "NewBike", {0.5f, 0.5f}, {0, -52}, {640, 300});
    screen.newBikeGroup = newBike;
    Text& caption = SceneKit::AddText(Element(newBike, "Caption", {0.5f, 0.5f}, {0, 112}, {600, 40}),
                                      Translations::Get("CC_UPGRADE_NEW_BIKE"), 26, TextMaterials::Plain(), INK);
    caption.raycastTarget = false;
    Picture(newBike, "Burst", {0, -14}, {400, 240}, "ui/celebration_burst");
    screen.newBikeRenderer = Picture(newBike, "Bike", {0, -16}, {330, 214}, "bikes_large/dustrunner_shop");
    screen.rarityFlag = MakeRarityFlag(newBike, "RarityFlag", {-200, 50});
    CustomButton& ok = MakeButton(box, "Ok", {0.5f, 0}, {0, 70}, {260, 90}, "hud/button_green");
    ok.isSubmit = true;
    Label(ok.Object(), "Label", {0, 2}, {240, 60}, Translations::Get("OK"), 36);
    // No click handler is added here; the screen receives the button itself.
    screen.okButton = ok;

    GameObject& confetti = Element(popup, "Confetti", {0.5f, 0.5f}, {0, 0}, {1280, 720});
    confetti.AddComponent<ConfettiRain>().area = {1200, 720};
    // The art repeats every four pieces: i % 4 + 1 runs 1, 2, 3, 4, 1 and so on, nine of each in
    // 36. All start at y 400, above the area's top edge at 360, so none is in sight before the
    // rain moves them.
    for (int i = 0; i < 36; ++i) {
        Picture(confetti, "Piece" + std::to_string(i), {0, 400}, {30, 38}, "fx/confetti_" + std::to_string(i % 4 + 1));
    }
    screen.confettiContainer = confetti;
    return screen;
}

// The selection is passed in because the popup works through it: it holds the bike picture to
// fill, and OK calls its CloseTryItPopup. The caller stores the returned popup in the selection.
GameObject& BuildTryItPopup(GameObject& popups, BikeSelection& selection) {
    GameObject& popup = SceneKit::MakePopup(popups, "TryItPopup", {640, 480}, "ui/panel", 0.5f);
    GameObject& box = *popup.FindChild("Box");
    Label(box, "Title", {0, 174}, {540, 60}, Translations::Get("TRY_IT_TITLE"), 38);
    Image& bike = Picture(box, "Bike", {0, 20}, {380, 246}, "bikes_large/dustrunner_shop");
    bike.material = ImageMaterial::Overlay;
    selection.tryItPopupBikeRenderer = bike;
    CustomButton& ok = MakeButton(box, "Ok", {0.5f, 0}, {0, 66}, {260, 88}, "hud/button_green");
    ok.isSubmit = true;
    Label(ok.Object(), "Label", {0, 2}, {240, 60}, Translations::Get("OK"), 34);
    ok.onClick.Add(selection, &BikeSelection::CloseTryItPopup);
    return popup;
}

void BuildTutorialPointer(GameObject& tutorial, CustomButton& garageButton) {
    tutorial.AddComponent<CanvasGroup>();
    auto& pointer = tutorial.AddComponent<ShopTutorial>();
    pointer.actualButton = garageButton;
    GameObject& copy = Element(tutorial, "GarageButtonCopy", {0, 1}, {96, -70}, {150, 112});
    SceneKit::AddImage(copy, "ui/garage_button");
    pointer.buttonCopy = copy.AddComponent<CustomButton>();
    SceneKit::AddText(Element(copy, "Caption", {0.5f, 0}, {0, -18}, {200, 40}), "", 26, TextMaterials::Outline3D());
    GameObject& arrow = Picture(tutorial, "Pointer", {0, 0}, {110, 110}, "ui/tutorial_pointer").Object();
    auto& arrowRect = *arrow.GetComponent<RectTransform>();
    // The anchors move to the top left corner, the one the button copy uses, so both positions are
    // measured from the same point: the arrow at {236, -170} rests 140 right of and 100 below the
    // copy at {96, -70}.
    arrowRect.anchorMin = arrowRect.anchorMax = {0, 1};
    // The resting place is stored and applied in one go, so the arrow starts where ShopTutorial
    // takes its rest to be.
    arrowRect.anchoredPosition = pointer.arrowRest = {236, -170};
    pointer.arrow = arrow;
}

}  // namespace

ScreenTransitioner& BuildGarage(const GarageHooks& hooks, LevelSelectController& controller) {
    GameObject& canvas = hooks.canvas;
    // Made before anything else because its scrollDistance and statBarsDistance set the starting
    // places below. It has no references yet, so it must not be asked to slide until the end of
    // this function.
    auto& transitioner = canvas.AddComponent<ScreenTransitioner>();
    controller.screenTransition = canvas;

    // One reference screen below the map until the slide brings it up.
    GameObject& garage = canvas.CreateChild("Garage");
    auto& garageRect = garage.AddComponent<RectTransform>();
    garageRect.Stretch();
    // The offset is the slide's own distance, so moving up by scrollDistance.y brings the garage
    // to exactly 0.
    garageRect.anchoredPosition = {0, -transitioner.scrollDistance.y};
    BikeSelection& selection = BuildSelection(garage);

    GameObject& panel = Element(garage, "StatPanel", {1, 0.5f}, {PANEL_X, -14}, PANEL);
    SceneKit::AddImage(panel, "ui/stat_panel");
    // The strip hangs under the garage, not the panel, though it shares the panel's x. Both the
    // upgrader and the bars need it, so it is made before them.
    CoinShortHint& hint = MakeShortHint(garage, {PANEL_X, -282});
    auto& upgrader = panel.AddComponent<BikeUpgrader>();
    upgrader.shortHint = hint;
    Picture(panel, "ClassBadge", {-150, 192}, {160, 70}, "ui/class_badge");
    upgrader.bikeUpgradeLevelText = Label(panel, "ClassText", {-150, 192}, {150, 56}, "50CC", 34, GOLD);
    Text& shop = Label(panel, "Heading", {90, 192}, {280, 50}, Translations::Get("UPGRADES"), 30);
    shop.raycastTarget = false;
    GameObject& bars = Element(panel, "Bars", {0.5f, 0.5f}, {0, -10}, {PANEL.x - 10, 360});
    // One group over all four bars lets the upgrader fade or block them together, leaving the
    // badge and heading alone.
    upgrader.statCanvasGroup = bars.AddComponent<CanvasGroup>();
    struct BarKind {
        SaveState::Keys stat;
        const char* icon;
        const char* term;
    };
    constexpr std::array<BarKind, 4> KINDS = {BarKind{SaveState::Keys::SPEED_UPGRADE, "speed", "STAT_SPEED"},
                                              BarKind{SaveState::Keys::ACCEL_UPGRADE, "accel", "STAT_ACCEL"},
                                              BarKind{SaveState::Keys::SPIN_UPGRADE, "spin", "STAT_SPIN"},
                                              BarKind{SaveState::Keys::BOOST_UPGRADE, "boost", "STAT_BOOST"}};
    // The rows go down in steps of 82 from 120: 120, 38, -44 and -126. With rows 76 high that
    // leaves 6 units between them, and the order of KINDS is the order on screen.
    for (std::size_t i = 0; i < KINDS.size(); ++i) {
        // The bars wait off to the side while the map shows; the slide brings them in.
        Statbar& bar = MakeStatbar(bars, KINDS[i].stat, KINDS[i].icon, KINDS[i].term,
                                   120 - 82 * static_cast<float>(i), hint);
        // Only x is shifted, and by the transitioner's own distance, so the slide can bring each
        // bar back to the centre of its row.
        bar.Object().GetComponent<RectTransform>()->anchoredPosition.x += transitioner.statBarsDistance;
        // The upgrader's list is used again below to hook each bar's purchase to the balance, so a
        // bar left out would also miss that.
        upgrader.statbars.emplace_back(bar);
    }
    // Both stamps start switched off and carry a CanvasGroup, so picture and text can fade as one
    // when the upgrader brings them out.
    GameObject& stamp = Picture(panel, "Stamp", {0, 0}, {300, 190}, "ui/stamp_full").Object();
    stamp.AddComponent<CanvasGroup>();
    Label(stamp, "Text", {0, -4}, {240, 60}, Translations::Get("STAMP_FULL"), 38);
    stamp.SetActive(false);
    upgrader.stamp = stamp;
    GameObject& maxed = Picture(panel, "MaxedStamp", {0, 0}, {320, 200}, "ui/stamp_maxed").Object();
    maxed.AddComponent<CanvasGroup>();
    Label(maxed, "Text", {0, -4}, {260, 60}, Translations::Get("STAMP_MAXED"), 36);
    maxed.SetActive(false);
    upgrader.fullyMaxedStamp = maxed;
    CustomButton& raise = MakeButton(panel, "ClassUpgrade", {0.5f, 0.5f}, {0, -190}, {380, 80}, "ui/class_button");
    raise.Object().AddComponent<CanvasGroup>();
    Label(raise.Object(), "Label", {-50, 2}, {250, 50}, Translations::Get("UPGRADE_CLASS"), 28);
    Picture(raise.Object(), "Coin", {100, 2}, {38, 38}, "hud/coin");
    upgrader.upgradeButtonCoinText = Label(raise.Object(), "Price", {148, 2}, {90, 44}, "0", 26);
    // The upgrader gets the button rather than a click handler added here, and the button stays
    // hidden until a class upgrade is to be offered.
    upgrader.upgradeButton = raise;
    raise.Object().SetActive(false);

    // Built once and shared, so a class raised in the upgrader and a bike shown by the selection
    // refer to the same popup.
    CCUpgradeScreen& celebration = BuildCelebration(hooks.popups);
    upgrader.upgradeScreen = celebration;
    selection.ccUpgradeScreen = celebration;
    selection.tryItPopup = BuildTryItPopup(hooks.popups, selection);
    GameObject& notice = Element(hooks.popups, "NoVideoNotice", {0.5f, 0}, {0, 170}, {620, 70});
    SceneKit::AddImage(notice, "ui/hint_strip");
    Label(notice, "Text", {0, 1}, {600, 50}, Translations::Get("NO_VIDEO_AVAILABLE"), 28);
    notice.SetActive(false);
    selection.noVideoNotice = notice;

    // The garage's own buttons: the confirm rides under the preview, the way back stays in the corner.
    CustomButton& select = MakeButton(garage, "SelectButton", {0, 0.5f}, {LEFT_X, 8}, {280, 76}, "hud/button_green");
    // The selection is given this button and its label as well as the click, so it can change what
    // the button says for the bike in view.
    select.isSubmit = true;
    selection.lockInBikeButton = select;
    selection.lockInBikeButtonText = Label(select.Object(), "Label", {0, 2}, {280, 56}, Translations::Get("71"), 32);
    select.onClick.Add(selection, &BikeSelection::SelectCurrentBike);
    // With fadeOnEnable off, switching the button on doesn't start a fade of its own that would
    // run against the slide's.
    select.Object().AddComponent<UITransitions>().fadeOnEnable = false;
    // The map is what shows first, so this button and the back button begin switched off.
    select.Object().SetActive(false);
    CustomButton& back = MakeButton(canvas, "BackButton", {0, 1}, {82, -62}, {112, 100}, "ui/back_button");
    back.onClick.Add(controller, &LevelSelectController::TransitionToLevelSelect);
    back.Object().AddComponent<UITransitions>().fadeOnEnable = false;
    back.Object().SetActive(false);
    // These two come from the map and may already have a UITransitions. One that exists is kept
    // with its settings; a second on the same object would leave two components driving one fade.
    for (CustomButton* swapped : {&hooks.garageButton, &hooks.raceButton}) {
        if (!swapped->Object().GetComponent<UITransitions>()) swapped->Object().AddComponent<UITransitions>().fadeOnEnable = false;
    }

    GameObject& breadcrumb = Picture(hooks.garageButton.Object(), "NewBikes", {58, 42}, {44, 44}, "ui/breadcrumb").Object();
    breadcrumb.SetActive(false);
    // The garage button itself carries the marker's logic, with the marker as its child, so the
    // two move and hide together.
    auto& vanity = hooks.garageButton.Object().AddComponent<VanityButton>();
    vanity.button = hooks.garageButton;
    vanity.breadcrumb = breadcrumb;
    vanity.transitioner = transitioner;

    // The balance is redrawn by its count-up after every purchase, which also ends a count-up
    // still running from the race, so the label never shows coins already spent.
    Ref<CoinCountUp> countUp(hooks.coinCountUp);
    // The handler outlives this function, so it holds its own copy of the Ref instead of reaching
    // into hooks. If the label is gone by the time of a purchase, Get returns null and nothing
    // happens.
    auto redraw = [countUp] {
        if (CoinCountUp* coins = countUp.Get()) coins->AddCoins(0);
    };
    // Stat steps are announced by their own bar and class upgrades by the upgrader, so both need
    // the handler for the balance to follow every purchase.
    for (const Ref<Statbar>& bar : upgrader.statbars) bar->OnBuy.Add(redraw);
    upgrader.OnBuy.Add(redraw);

    BuildTutorialPointer(hooks.tutorial, hooks.garageButton);

    // Only the strip leaves at the top, while the whole garage rises as the bottom group and takes
    // the panel and the grid with it.
    transitioner.topGroup = {hooks.strip.GetComponent<RectTransform>()};
    transitioner.bottomGroup = garage.GetComponent<RectTransform>();
    // These lookups go by the names BuildSelection gave; the result is used at once, so a missing
    // child would stop the game here.
    transitioner.bikeSelectionView = garage.FindChild("BikeGrid")->GetComponent<ScrollRect>();
    transitioner.bikeSelectionContent = selection.scrollRectContent;
    transitioner.bikeSelectionLayout = garage.FindChild("BikeGrid/Content")->GetComponent<GridLayoutGroup>();
    // Taken from the selection rather than built again, so the slide and the selection act on the
    // same flag.
    transitioner.rarityFlag = selection.rarityFlag;
    transitioner.customizeButton = hooks.garageButton;
    transitioner.raceButton = hooks.raceButton;
    transitioner.selectButton = select;
    transitioner.backButton = back;
    transitioner.bikeUpgrader = upgrader;
    transitioner.bikeSelection = selection;
    transitioner.ccUpgradeScreen = celebration;
    return transitioner;
}
