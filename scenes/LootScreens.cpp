/*
 * Lays out the loot popup in which a crate's wheel is spun and its prize shown. The caller makes a
 * root with MakePopupRoot, adds a RewardScreen to it and passes both to BuildLootPopup, which
 * creates the overlay, the box, the wheel, the prize panels and the buttons. References to the
 * parts go to the RewardScreen and its LootWheel, which run the popup from then on. The Kind picks
 * the title and which buttons exist. Parts for a later stage, such as the prize panels and the OK
 * button, start switched off, and so does the finished popup.
 */
#include "scenes/LootScreens.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/SceneKit.hpp"
#include "screens/CustomButton.hpp"
#include "screens/LootWheel.hpp"
#include "screens/RewardScreen.hpp"
#include "base/TextMaterials.hpp"
#include "base/UITransitions.hpp"

#include <cmath>
#include <string>

namespace LootScreens {

namespace {

constexpr Color INK{0.106f, 0.165f, 0.255f, 1};
constexpr Color GOLD{1, 0.84f, 0.25f, 1};
constexpr Vec2 WHEEL_SIZE{440, 440};
constexpr double LOOT_SPIN_SUBMIT_DELAY_SECONDS = 0.2;
// Distance of a prize from the hub, on a wheel whose own radius is 220. The glow uses it too, so
// that it lies on the prize that stops under the pointer.
constexpr float WEDGE_RADIUS = 148;
// The wedges' landing zones: 35 degrees in the middle of each 45-degree wedge, the first
// starting 5 degrees past the pointer.
constexpr int FIRST_ZONE_START = 5;
constexpr int WEDGE_SPAN = 45;
// Bikes on wedges 1 and 5 always; 3 and 7 change kind with the crate.
constexpr bool AUTHORED_COIN_WEDGE[LootWheel::WEDGE_COUNT] = {true, false, true, true, true, false, true, true};

Image& Picture(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view art) {
    return SceneKit::AddPicture(parent, std::move(name), position, size, art);
}

CustomButton& Button(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view art,
                     std::string label, float fontSize) {
    return SceneKit::AddLabelledButton(parent, std::move(name), {0.5f, 0}, position, size, art, std::move(label), fontSize);
}

// A button whose label sits right of a video badge: the offers paid with a video.
CustomButton& VideoButton(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string label) {
    CustomButton& button = Button(parent, std::move(name), position, size, "hud/button_green", std::move(label), 28);
    // Moves the label's left edge 64 units in, so the text is centred in the space beside the
    // badge rather than across the whole button.
    if (auto* caption = button.Object().FindChild("Label")->GetComponent<RectTransform>()) caption->Stretch(64, 12, 0, 0);
    // Counted from the left edge, so the badge keeps its place at any width: 320 wide gives -160 +
    // 44 = -116, 330 wide gives -121.
    Picture(button.Object(), "Badge", {-size.x * 0.5f + 44, 2}, {56, 56}, "loot/watch_badge");
    return button;
}

void BuildWheel(GameObject& box, LootWheel& wheel) {
    // Children draw in the order they are made, so the sequence below is the stacking: shadow,
    // face, highlight, glow, prizes, then hub and pointer on top.
    GameObject& graphics = SceneKit::MakeElement(box, "WheelGraphics", {0.5f, 0.5f}, {0, 24}, WHEEL_SIZE);
    wheel.wheelGraphics = graphics;
    Picture(graphics, "Shadow", {8, -12}, WHEEL_SIZE, "loot/wheel_shadow");
    Image& face = Picture(graphics, "Pivot", {0, 0}, WHEEL_SIZE, "loot/wheel");
    // Only the face is the pivot. The shadow, the pointer and the wedge slots are its siblings, so
    // turning it does not carry them along; the shadow thus keeps falling to the same side.
    wheel.spinPivot = face.Object();
    wheel.wheelBg = face;
    wheel.defaultBg = Sprite::Load("loot/wheel");
    wheel.dailyBg = Sprite::Load("loot/wheel_daily");
    wheel.bikeWedgeSprite = Sprite::Load("loot/wedge_bike");
    constexpr const char* DAILY_BIKE_ART[] = {"loot/wedge_bike_common", "loot/wedge_bike_rare", "loot/wedge_bike_epic",
                                              "loot/wedge_bike_legendary"};
    for (size_t i = 0; i < wheel.dailyBikeWedgeSprites.size(); ++i) {
        // The art is listed from common to legendary and read by index, so it needs at least as
        // many entries as the wheel has sprites, in the order the wheel counts rarities.
        wheel.dailyBikeWedgeSprites[i] = Sprite::Load(DAILY_BIKE_ART[i]);
    }
    // Fixed under the pointer: the wheel stops with the prize's wedge there.
    GameObject& highlight = Picture(graphics, "WedgeHighlight", {0, 0}, WHEEL_SIZE, "loot/wedge_highlight").Object();
    highlight.SetActive(false);
    wheel.wedgeHighlight = highlight;
    Image& glow = Picture(graphics, "Glow", {0, WEDGE_RADIUS}, {150, 150}, "loot/glow");
    wheel.glowEffect = glow;
    for (int i = 0; i < LootWheel::WEDGE_COUNT; ++i) {
        Wedge& wedge = wheel.wedgeDisplay[static_cast<size_t>(i)];
        // Every slot starts at the centre of the wheel. The LootWheel gets the slot's transform
        // and, below, the radius, which is what it needs to set the prizes out around the hub.
        GameObject& slot = SceneKit::MakeElement(graphics, "Wedge" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {110, 80});
        wedge.slot = slot.GetComponent<RectTransform>();
        wedge.isCoin = AUTHORED_COIN_WEDGE[i];
        // Wedge 0 may stop from 5 to 40 degrees, wedge 1 from 50 to 85, and wedge 7 from 320 to
        // 355, so no zone touches its neighbour or passes a full turn.
        wedge.minTarget = FIRST_ZONE_START + WEDGE_SPAN * i;
        GameObject& label = SceneKit::MakeElement(slot, "Amount", {0.5f, 0.5f}, {0, 0}, {110, 56});
        wedge.txt = SceneKit::AddText(label, "", 34, TextMaterials::Outline3D(), Color::White());
        wedge.wheelsPrize = Picture(slot, "Bike", {0, 0}, {84, 70}, "loot/wedge_bike");
        // Each slot holds both an amount and a bike picture, with just one of them showing. A
        // wedge that changes kind therefore needs only a switch between the two, and isCoin has to
        // change along with it.
        label.SetActive(wedge.isCoin);
        wedge.wheelsPrize->Object().SetActive(!wedge.isCoin);
    }
    Picture(graphics, "Hub", {0, 0}, {96, 96}, "loot/wheel_hub");
    // Centred at 220 - 4 = 216, so with a height of 96 it reaches from 168 to 264 and overlaps the
    // wheel's rim.
    Picture(graphics, "Pointer", {0, WHEEL_SIZE.y * 0.5f - 4}, {76, 96}, "loot/pointer");
    glow.Object().SetActive(false);
    wheel.wedgeRadius = WEDGE_RADIUS;
}

// The two panels occupy the same part of the box, one for a coin prize and one for a bike. Both
// are filled in first and then switched off, to be shown once the prize is known.
void BuildPrizePanels(GameObject& box, LootWheel& wheel) {
    GameObject& coins = SceneKit::MakeElement(box, "CoinContainer", {0.5f, 0.5f}, {0, 20}, {460, 360});
    Picture(coins, "Burst", {0, 30}, {420, 420}, "loot/glow");
    Picture(coins, "Stack", {0, 50}, {240, 200}, "hud/coin_stack");
    GameObject& amount = SceneKit::MakeElement(coins, "Amount", {0.5f, 0.5f}, {0, -110}, {420, 90});
    wheel.coinResult = SceneKit::AddText(amount, "+0", 76, TextMaterials::Outline3D(), GOLD);
    coins.SetActive(false);
    wheel.coinContainer = coins;

    GameObject& bike = SceneKit::MakeElement(box, "BikeContainer", {0.5f, 0.5f}, {0, 20}, {520, 400});
    Picture(bike, "Burst", {0, 40}, {460, 460}, "loot/glow");
    Image& picture = Picture(bike, "Bike", {0, 50}, {440, 280}, "loot/wedge_bike");
    picture.material = ImageMaterial::Overlay;
    wheel.bikeRenderer = picture;
    GameObject& flag = SceneKit::MakeElement(bike, "RarityFlag", {0.5f, 0.5f}, {0, -140}, {320, 84});
    Image& ribbon = SceneKit::AddImage(flag, "loot/rarity_common");
    ribbon.raycastTarget = false;
    wheel.rarityFlagImage = ribbon;
    GameObject& flagLabel = SceneKit::MakeElement(flag, "Label", {0.5f, 0.5f}, {0, 6}, {240, 50});
    wheel.rarityFlagText = SceneKit::AddText(flagLabel, "", 32, TextMaterials::Outline3D());
    wheel.rarityFlag = flag;
    GameObject& name = SceneKit::MakeElement(bike, "Name", {0.5f, 0.5f}, {0, 220}, {520, 48});
    wheel.bikeNameText = SceneKit::AddText(name, "", 36, TextMaterials::Outline3D(), GOLD);
    wheel.bikeNameText->raycastTarget = false;
    constexpr const char* RARITY_ART[] = {"loot/rarity_common", "loot/rarity_rare", "loot/rarity_epic",
                                          "loot/rarity_legendary"};
    // Sorted from common to legendary like the daily wedges, so one rarity index fits both lists;
    // a new rarity has to be added to both at the same position.
    for (size_t i = 0; i < wheel.raritySprites.size(); ++i) wheel.raritySprites[i] = Sprite::Load(RARITY_ART[i]);
    // Part of the bike panel, so it comes and goes with it, but with a switch of its own: it is
    // off until the wheel has a bike to mark as owned already.
    Image& stamp = Picture(bike, "OwnedStamp", {150, 120}, {200, 200}, "loot/stamp_owned");
    GameObject& stampLabel = SceneKit::MakeElement(stamp.Object(), "Label", {0.5f, 0.5f}, {0, 0}, {170, 60});
    SceneKit::AddText(stampLabel, Translations::Get("OWNED"), 34, TextMaterials::Plain(), Color{0.85f, 0.12f, 0.15f, 1});
    stamp.Object().SetActive(false);
    wheel.recollectedStamp = stamp;
    bike.SetActive(false);
    wheel.bikeContainer = bike;
}

}  // namespace

GameObject& MakePopupRoot(GameObject& canvas, std::string name) {
    // Left active on purpose of the order of calls: the RewardScreen is added next, and
    // BuildLootPopup switches the root off when it is done.
    GameObject& popup = canvas.CreateChild(std::move(name));
    popup.AddComponent<RectTransform>().Stretch();
    return popup;
}

void BuildLootPopup(GameObject& popup, RewardScreen& screen, Kind kind) {
    // Made before the box so that it lies behind it. Unlike the decorative pictures it still takes
    // clicks, which keeps them from the screen below.
    GameObject& overlay = popup.CreateChild("Overlay");
    overlay.AddComponent<RectTransform>().Stretch();
    overlay.AddComponent<Image>().color = {0, 0, 0, 0.7f};
    screen.overlayTransition = overlay.AddComponent<UITransitions>();

    GameObject& box = SceneKit::MakeElement(popup, "Box", {0.5f, 0.5f}, {0, 0}, {760, 700});
    box.AddComponent<CanvasGroup>();
    auto& boxTransition = box.AddComponent<UITransitions>();
    // The box grows in while the overlay fades, so the two transitions must be set differently.
    boxTransition.fadeOnEnable = false;
    boxTransition.scaleOnEnable = true;
    screen.boxTransition = boxTransition;

    GameObject& confetti = SceneKit::MakeElement(box, "Confetti", {0.5f, 0.5f}, {0, 30}, {760, 620});
    SceneKit::AddImage(confetti, "loot/confetti").raycastTarget = false;
    confetti.AddComponent<UITransitions>();
    screen.confettiContainer = confetti;

    GameObject& title = SceneKit::MakeElement(box, "Title", {0.5f, 1}, {0, -34}, {620, 64});
    const char* titleTerm = kind == Kind::Reward ? "LOOT_TITLE" : kind == Kind::Video ? "VIDEO_LOOT_TITLE" : "BOX_LOOT_TITLE";
    SceneKit::AddText(title, Translations::Get(titleTerm), 46, TextMaterials::Outline3D(), GOLD);

    // As large as the box and centred on it, so positions inside the wheel and positions in the
    // box are measured alike.
    GameObject& wheelObject = SceneKit::MakeElement(box, "LootWheel", {0.5f, 0.5f}, {0, 0}, {760, 700});
    auto& wheel = wheelObject.AddComponent<LootWheel>();
    BuildWheel(wheelObject, wheel);
    BuildPrizePanels(wheelObject, wheel);
    screen.lootWheel = wheel;

    // Only the Video kind asks for a video on the spin itself; BoxVideo gets the plain button,
    // like Reward. Spin and OK share one place at the foot of the box, so they must not be shown
    // together.
    CustomButton& spin = kind == Kind::Video
                             ? VideoButton(box, "Spin", {0, 40}, {320, 88}, Translations::Get("WATCH_TO_SPIN"))
                             : Button(box, "Spin", {0, 40}, {300, 88}, "hud/button_green", Translations::Get("SPIN"), 40);
    // Only the reward screen's spin is free; the video spin stays a choice made on purpose.
    spin.isSubmit = kind == Kind::Reward;
    // It comes up only after a crate was claimed or opened on purpose, not over a race's taps: the
    // player's next Enter is meant for it.
    spin.submitDelaySeconds = LOOT_SPIN_SUBMIT_DELAY_SECONDS;
    screen.spinButton = spin;
    spin.Object().SetActive(false);

    CustomButton& ok = Button(box, "Ok", {0, 40}, {240, 84}, "hud/button_green", Translations::Get("OK"), 40);
    ok.isSubmit = true;
    ok.onClick.Add(screen, &RewardScreen::Close);
    ok.Object().SetActive(false);
    screen.okButton = ok.Object();

    // A BoxVideo popup has no extra loot offer, and its screen's extraLootButton is left unset, so
    // code using that field has to allow for it.
    if (kind != Kind::BoxVideo) {
        CustomButton& extra = VideoButton(box, "ExtraLoot", {0, 150}, {330, 84}, Translations::Get("EXTRA_LOOT"));
        extra.onClick.Add(screen, &RewardScreen::OnExtraLootClicked);
        extra.Object().SetActive(false);
        screen.extraLootButton = extra.Object();
    }
    // The video kinds can be left through the cross without spinning. A Reward popup has no cross
    // and closes by OK; both buttons lead to the same RewardScreen::Close.
    if (kind != Kind::Reward) {
        GameObject& close = SceneKit::MakeElement(box, "Close", {1, 1}, {-40, -40}, {72, 72});
        SceneKit::AddImage(close, "hud/button_blue");
        close.AddComponent<CustomButton>().onClick.Add(screen, &RewardScreen::Close);
        GameObject& cross = SceneKit::MakeElement(close, "Label", {0.5f, 0.5f}, {0, 2}, {60, 60});
        SceneKit::AddText(cross, "X", 36, TextMaterials::Outline3D());
        screen.closeBtn = close;
    }
    // Comes last, once all parts are wired. Searches for the RewardScreen by type have to include
    // inactive objects from here on.
    popup.SetActive(false);
}

}  // namespace LootScreens
