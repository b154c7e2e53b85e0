/*
 * Builds the championship map entirely in code: camera and backdrop, the scrolling strip of cups,
 * the coin balance, the popups, the garage and the settings panel. BuildLevelSelectScene runs from
 * top to bottom, and the helpers above it each make one piece and hand its parts to the component
 * that drives it, for the most part LevelSelectController on the main canvas. Order matters: later
 * steps find earlier ones by child name or by component type, so a piece has to exist before the
 * step that wires it. Clicks and popup events reach the controller through handlers bound here.
 */
#include "scenes/LevelSelectScene.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "race/RaceCameraRig.hpp"
#include "scenes/GaragePanel.hpp"
#include "scenes/LevelSelectRewards.hpp"
#include "scenes/PauseMenuPanel.hpp"
#include "scenes/SceneKit.hpp"
#include "base/AndroidBackButton.hpp"
#include "screens/BikeSelection.hpp"
#include "screens/CoinCountUp.hpp"
#include "screens/ConfettiRain.hpp"
#include "screens/CustomButton.hpp"
#include "screens/LevelButton.hpp"
#include "screens/LevelButtonContainer.hpp"
#include "screens/LevelSelectController.hpp"
#include "screens/PauseMenu.hpp"
#include "screens/RewardScreen.hpp"
#include "screens/ScreenTransitioner.hpp"
#include "base/TextMaterials.hpp"
#include "screens/TimedLootCrate.hpp"
#include "base/UITransitions.hpp"
#include "screens/VanityButton.hpp"
#include "screens/VideoQuestion.hpp"
#include "track/EnvironmentDecider.hpp"

namespace {

constexpr Color SKY{0.3f, 0.6f, 0.95f, 1};
constexpr Color INK{0.106f, 0.165f, 0.255f, 1};
// INK at 55 percent opacity, so a text's shadow has the tint of the body text.
constexpr Color SHADOW{0.106f, 0.165f, 0.255f, 0.55f};
constexpr Color GOLD{1, 0.84f, 0.25f, 1};
// LevelSelectRewards puts its loot canvas at 40 in order to cover these popups, so this value has
// to stay below that one.
constexpr int POPUP_SORTING_ORDER = 20;
// The strip's view: the width every position along it is measured in, and its height.
constexpr Vec2 STRIP_VIEW{1040, 580};
constexpr Vec2 CUP_BUTTON{240, 250};
// Measured from the middle of the button. A cup 180 high centred at 25 reaches from -65 to 115,
// which leaves the strip from -65 down to the button's foot at -125 for the label (centre -96,
// height 56: -124 to -68).
constexpr Vec2 CUP_CENTRE{0, 25};
constexpr Vec2 CUP_SIZE{180, 180};

GameObject& Element(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    return SceneKit::MakeElement(parent, std::move(name), anchor, position, size);
}

Image& Picture(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view art) {
    return SceneKit::AddPicture(parent, std::move(name), position, size, art);
}

// A text with a darker copy a little below it, the copy drawn first; returns both, main first.
std::vector<Ref<Text>> LayeredText(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                                   float fontSize, Color color) {
    // Made before the main text because siblings draw in the order they are created. The offset is
    // 3 right and 4 down: a name at {0, -165} gets its shadow at {3, -169}. Both texts start
    // empty, so whoever sets the wording has to set it on both.
    Text& shadow = SceneKit::AddText(Element(parent, name + "Shadow", anchor, {position.x + 3, position.y - 4}, size), "",
                                     fontSize, TextMaterials::Plain(), SHADOW);
    Text& main = SceneKit::AddText(Element(parent, name, anchor, position, size), "", fontSize,
                                   TextMaterials::Outline3D(), color);
    return {Ref<Text>(main), Ref<Text>(shadow)};
}

CustomButton& LabelledButton(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                             std::string_view art, std::string label, float fontSize) {
    return SceneKit::AddLabelledButton(parent, std::move(name), anchor, position, size, art, std::move(label), fontSize);
}

// The static reference makes the registration happen once, on the first call; later calls, such as
// when the map is built again, return the same prefab.
const Prefab& CupButtonPrefab() {
    static const Prefab& prefab = Prefabs::Register("LevelButton", [](GameObject& root) {
        // Anchored to the middle of the parent's left edge, so an x position counts from the start
        // of the strip's content.
        root.AddComponent<RectTransform>().Place({0, 0.5f}, {0, 0}, CUP_BUTTON);
        auto& button = root.AddComponent<LevelButton>();
        // Added before the cup so that it draws behind it; at 270 against 180 it shows 45 units
        // past the cup on every side.
        button.shine = Picture(root, "Shine", CUP_CENTRE, {270, 270}, "ui/cup_shine").Object();
        button.cupImage = Picture(root, "Cup", CUP_CENTRE, CUP_SIZE, "ui/cup_beach");
        // Has the cup's own centre and size, so the glint shows only where it crosses the cup. If
        // the cup is moved or resized, the mask has to follow, which is why both use the same
        // constants.
        GameObject& mask = Element(root, "Mask", {0.5f, 0.5f}, CUP_CENTRE, CUP_SIZE);
        mask.AddComponent<Mask>().showMaskGraphic = false;
        // Starts out of sight: its right edge is at -400 + 35 = -365, while the mask begins at
        // -90.
        Picture(mask, "Glint", {-400, 0}, {70, 200}, "ui/cup_glint");
        button.mask = mask;
        GameObject& flag = Picture(root, "Flag", {78, 100}, {76, 84}, "ui/finals_flag").Object();
        button.flagImage = flag;
        button.lockImage = Picture(root, "Padlock", {0, 12}, {104, 120}, "ui/padlock");
        button.completeStamp = Picture(root, "Stamp", {0, 30}, {176, 176}, "ui/stamp_completed");
        GameObject& label = Element(root, "Label", {0.5f, 0.5f}, {0, -96}, {260, 56});
        button.text = SceneKit::AddText(label, "", 36, TextMaterials::Outline3D());
        // The cup itself is never pressed; a won cup's time trial button is, over the cup's foot.
        auto& actual = root.AddComponent<CustomButton>();
        button.actualButton = actual;
        auto& trial = LabelledButton(root, "TimeTrialButton", {0.5f, 0.5f}, {0, -34}, {210, 64}, "hud/button_green",
                                     Translations::Get("TIME_TRIAL"), 26);
        // Off by default, as is the best time below; the LevelButton holds references to both and
        // can switch them on for a cup that has them.
        trial.Object().SetActive(false);
        button.trialButton = trial;
        GameObject& best = Element(root, "BestTime", {0.5f, 0.5f}, {0, 146}, {280, 44});
        button.bestTime = SceneKit::AddText(best, "", 28, TextMaterials::Outline3D());
        best.SetActive(false);
        for (EnvType env : {EnvType::DESERT, EnvType::ICE, EnvType::BEACH}) {
            static constexpr const char* ART[] = {"ui/cup_desert", "ui/cup_ice", "ui/cup_beach"};
            // Both arrays are indexed by the enum's value, not by the order of the loop, so ART
            // has to list its pictures in the order of EnvType's values. A new environment needs
            // an entry in ART and in the loop.
            button.sprites[static_cast<size_t>(env)] = Sprite::Load(ART[static_cast<int>(env)]);
        }
    });
    return prefab;
}

const Prefab& FlyingCoinPrefab() {
    static const Prefab& prefab = Prefabs::Register("MapCoin", [](GameObject& root) {
        root.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {52, 52});
        // Coins fly over the map's buttons, so they must not take clicks meant for what lies
        // beneath them.
        SceneKit::AddImage(root, "hud/coin").raycastTarget = false;
    });
    return prefab;
}

void BuildStrip(GameObject& canvas, LevelButtonContainer& strip, EnvironmentDecider& decider) {
    GameObject& view = Element(canvas, "Strip", {0.5f, 0.5f}, {0, 10}, STRIP_VIEW);
    // An invisible image over the whole view gives a drag something to land on between the cups as
    // well, not just on them.
    view.AddComponent<Image>().color = Color::Clear();
    view.AddComponent<Mask>().showMaskGraphic = false;
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.vertical = false;
    GameObject& content = view.CreateChild("Content");
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.anchorMin = {0, 0};
    contentRect.anchorMax = {1, 1};
    // The content starts exactly as large as the view (anchors on its corners, no extra size).
    // With the pivot on the left edge, added width grows to the right only: a sizeDelta.x of 1040
    // makes it 2080 wide with the first cup's side staying put.
    contentRect.pivot = {0, 0.5f};
    contentRect.sizeDelta = {0, 0};
    scroll.content = contentRect;

    // A pointer into the registered prefab, which is not part of this scene and so does not go
    // away with it.
    strip.levelButtonTemplate = &CupButtonPrefab();
    strip.scrollRect = scroll;
    strip.scrollRectView = contentRect;
    strip.envDecider = decider;
    // Headlines at the top of each grand prix, the cup's name under them; the strip places them
    // along x.
    strip.grandPrixHeadline = LayeredText(content, "GrandPrixHeadline", {0.5f, 1}, {0, -90}, {420, 56}, 40, GOLD);
    strip.nextGrandPrixHeadline = LayeredText(content, "NextGrandPrixHeadline", {0.5f, 1}, {0, -90}, {420, 56}, 40, GOLD);
    strip.cupName = LayeredText(content, "CupName", {0.5f, 1}, {0, -165}, {420, 76}, 30, Color::White());
    strip.nextCupName = LayeredText(content, "NextCupName", {0.5f, 1}, {0, -165}, {420, 76}, 30, Color::White());
}

GameObject& BuildBalance(GameObject& canvas) {
    GameObject& balance = Element(canvas, "Balance", {1, 1}, {-160, -56}, {264, 80});
    SceneKit::AddImage(balance, "ui/balance_display").raycastTarget = false;
    // BuildCoinFlight looks this child up by the name "Count" to get the text it counts up, so the
    // name is part of the contract between the two.
    GameObject& count = Element(balance, "Count", {0.5f, 0.5f}, {30, 2}, {180, 64});
    SceneKit::AddText(count, "0", 40, TextMaterials::Outline3D());
    return balance;
}

CoinCountUp& BuildCoinFlight(GameObject& canvas, GameObject& balance) {
    // Created after the balance and stretched over the canvas, so the coins draw over the panel
    // they land on and can start anywhere on the screen.
    GameObject& flight = canvas.CreateChild("CoinFlight");
    flight.AddComponent<RectTransform>().Stretch();
    auto& countUp = flight.AddComponent<CoinCountUp>();
    countUp.coinSpriteTemplate = &FlyingCoinPrefab();
    countUp.origin = Element(flight, "Origin", {0.5f, 0.5f}, {0, 40}, {10, 10}).GetComponent<RectTransform>();
    // A child of the balance panel rather than of the flight, so the coins' goal moves along if
    // the panel is moved.
    countUp.target = Element(balance, "CoinSlot", {0, 0.5f}, {40, 0}, {56, 56}).GetComponent<RectTransform>();
    countUp.coinText = balance.FindChild("Count")->GetComponent<Text>();
    return countUp;
}

// A popup as the game's popups are: a dimming overlay that fades and a box that scales in.
GameObject& Popup(GameObject& canvas, std::string name, Vec2 boxSize, const std::string& title, const std::string& body) {
    // MakePopup supplies the "Box" child that the next line relies on, and everything with words
    // goes into it so that it scales in together with the box.
    GameObject& popup = SceneKit::MakePopup(canvas, std::move(name), boxSize, "ui/panel", 0.5f);
    GameObject& box = *popup.FindChild("Box");
    SceneKit::AddText(Element(box, "Title", {0.5f, 1}, {0, -58}, {boxSize.x - 100, 64}), title, 40,
                      TextMaterials::Outline3D());
    // The widths follow the box: 640 gives a title 540 wide and a body 520 wide. The body's height
    // is fixed at 150, so a longer text needs a look at the box's height as well.
    Text& bodyText = SceneKit::AddText(Element(box, "Body", {0.5f, 0.5f}, {0, 6}, {boxSize.x - 120, 150}), body, 30,
                                       TextMaterials::Plain(), INK);
    bodyText.wraps = true;
    return popup;
}

// Before a video of the map or the garage: what it gives, and Watch or Not now.
VideoQuestion& BuildVideoQuestion(GameObject& popups, LevelSelectController& controller) {
    GameObject& popup = SceneKit::MakePopup(popups, "VideoQuestion", {640, 500}, "ui/panel", 0.55f);
    GameObject& box = *popup.FindChild("Box");
    auto& question = popup.AddComponent<VideoQuestion>();
    // The transitions come from MakePopup, which puts one on the box and one on the overlay; the
    // question needs both to bring the popup in and out.
    question.boxTransition = box.GetComponent<UITransitions>();
    question.overlayTransition = popup.FindChild("Overlay")->GetComponent<UITransitions>();
    question.titleText = SceneKit::AddText(Element(box, "Title", {0.5f, 1}, {0, -58}, {540, 64}), "", 38,
                                           TextMaterials::Outline3D());
    // The crate is only the picture it starts with: one question serves several offers, and the
    // free crate hands over its own picture further down. Keeping the aspect lets differently
    // shaped art fit the 300 by 190 frame; a square one comes out 190 by 190.
    Image& picture = Picture(box, "Preview", {0, 54}, {300, 190}, "loot/crate");
    picture.preserveAspect = true;
    question.preview = picture;
    Text& body = SceneKit::AddText(Element(box, "Body", {0.5f, 0.5f}, {0, -86}, {540, 80}), "", 26,
                                   TextMaterials::Plain(), INK);
    body.wraps = true;
    question.bodyText = body;
    // The pair is set evenly about the middle: at -130 and 130 with a width of 240, the buttons
    // cover -250 to -10 and 10 to 250, leaving a gap of 20.
    auto& watch = LabelledButton(box, "Watch", {0.5f, 0}, {-130, 62}, {240, 84}, "hud/button_green",
                                 Translations::Get("WATCH"), 32);
    watch.onClick.Add(question, &VideoQuestion::Watch);
    auto& later = LabelledButton(box, "Later", {0.5f, 0}, {130, 62}, {240, 84}, "hud/button_blue",
                                 Translations::Get("NOT_NOW"), 32);
    // Enter answers no: a video is a choice made on purpose.
    later.isSubmit = true;
    later.onClick.Add(question, &VideoQuestion::Close);
    // These two bindings belong together: the controller is told when the question comes up and
    // again when it has gone, so its hold on the back button is given up and regained in step.
    // Changing one without the other breaks that balance.
    question.onShown.Add(controller, &LevelSelectController::LendBackKey);
    question.onClosed.Add(controller, &LevelSelectController::TakeBackKey);
    popup.SetActive(false);
    return question;
}

// A won finals: the grand prix's cup, its name, confetti and a cheer, until OK.
void BuildCupVictory(GameObject& popups, LevelSelectController& controller) {
    GameObject& popup = SceneKit::MakePopup(popups, "CupVictory", {700, 560}, "ui/celebration_panel", 0.6f);
    GameObject& box = *popup.FindChild("Box");
    SceneKit::AddText(Element(box, "Title", {0.5f, 0.5f}, {0, 216}, {560, 56}), Translations::Get("CUP_WON"), 40,
                      TextMaterials::Outline3D());
    Picture(box, "Burst", {0, 40}, {380, 300}, "ui/celebration_burst");
    // The desert cup is a starting picture; the controller also gets the whole set in cupSprites
    // and can swap in the one that was won.
    controller.cupVictoryImage = Picture(box, "Cup", {0, 40}, {230, 230}, "ui/cup_desert");
    // Same order as ART in the cup button. The sprites are appended, so running this twice for one
    // controller would double the list.
    for (const char* art : {"ui/cup_desert", "ui/cup_ice", "ui/cup_beach"}) controller.cupSprites.push_back(Sprite::Load(art));
    Text& name = SceneKit::AddText(Element(box, "CupName", {0.5f, 0.5f}, {0, -128}, {520, 90}), "", 34,
                                   TextMaterials::Outline3D(), Color{1, 0.84f, 0.25f, 1});
    controller.cupVictoryName = name;
    auto& ok = LabelledButton(box, "Ok", {0.5f, 0}, {0, 62}, {240, 84}, "hud/button_green", Translations::Get("OK"), 34);
    ok.isSubmit = true;
    ok.onClick.Add(controller, &LevelSelectController::CloseCupVictory);
    // A child of the popup, not of the box, so it covers the full 1280 by 720 and does not scale
    // in with the box. It comes after the box and therefore falls in front of it.
    GameObject& confetti = Element(popup, "Confetti", {0.5f, 0.5f}, {0, 0}, {1280, 720});
    confetti.AddComponent<ConfettiRain>().area = {1200, 720};
    for (int i = 0; i < 36; ++i) {
        // The pieces start at 400, above the area's top edge at 360, so none is seen before it
        // falls. The art cycles through four pictures, nine pieces each: piece 5 gets 5 % 4 + 1 =
        // 2, "fx/confetti_2".
        Picture(confetti, "Piece" + std::to_string(i), {0, 400}, {30, 38}, "fx/confetti_" + std::to_string(i % 4 + 1));
    }
    popup.SetActive(false);
    controller.cupVictoryPopup = popup;
}

}  // namespace

void BuildLevelSelectScene(Scene& scene) {
    SceneKit::MakeSaveNotice(scene);
    // Framed as the race frames its track, so the backdrop sits where a race shows it.
    GameObject& cameraObject = SceneKit::MakeCamera(scene, SKY);
    // Made only for its default numbers; no rig is attached to this camera.
    const RaceCameraRig rig;
    cameraObject.GetComponent<Camera>()->orthographicSize = rig.baseSize;
    // Raising the camera by its half height less the margin puts the lower edge of the view at
    // -groundMargin, whatever the size. With a size of 5 and a margin of 1, say, the centre is at
    // 4 and the view runs from -1 to 9, so ground at 0 stays 1 above the edge.
    cameraObject.GetTransform().localPosition = {0, rig.baseSize - rig.groundMargin, -10};

    // Inactive while it is set up, as in the race.
    GameObject& deciderObject = scene.CreateObject("EnvironmentDecider");
    deciderObject.SetActive(false);
    auto& decider = deciderObject.AddComponent<EnvironmentDecider>();
    deciderObject.SetActive(true);

    GameObject& canvas = SceneKit::MakeCanvas(scene, "LevelSelectCanvas");
    auto& controller = canvas.AddComponent<LevelSelectController>();
    controller.cam = cameraObject;

    auto& strip = canvas.AddComponent<LevelButtonContainer>();
    BuildStrip(canvas, strip, decider);
    controller.levelButtonContainer = strip;
    strip.onTimeTrial.Add(controller, &LevelSelectController::StartTimeTrial);

    auto& race = LabelledButton(canvas, "RaceButton", {0.5f, 0}, {0, 84}, {410, 124}, "ui/race_button",
                                Translations::Get("START_RACE"), 48);
    race.isSubmit = true;
    race.onClick.Add(controller, &LevelSelectController::StartLevel);
    if (auto* label = race.Object().FindChild("Label")->GetComponent<RectTransform>()) label->Stretch(104, 18, 14, 0);

    // Has no label of its own; the caption hangs below it and ends 164 units from the top of the
    // canvas. The timed crate in LevelSelectRewards starts at 192 in the same column, so moving
    // this button means moving the crate too.
    auto& garage = LabelledButton(canvas, "GarageButton", {0, 1}, {96, -70}, {150, 112}, "ui/garage_button", "", 24);
    garage.onClick.Add(controller, &LevelSelectController::TransitionToBikeSelect);
    GameObject& garageLabel = Element(garage.Object(), "Caption", {0.5f, 0}, {0, -18}, {200, 40});
    SceneKit::AddText(garageLabel, Translations::Get("GARAGE"), 26, TextMaterials::Outline3D());

    GameObject& balance = BuildBalance(canvas);
    // Has to be set before the loot and the garage are built: both calls below dereference it to
    // send their coins to this balance.
    controller.coinCountUp = BuildCoinFlight(canvas, balance);
    // Also creates the RewardScreen and the TimedLootCrate that the lookups further down expect to
    // find.
    LevelSelectRewards::Build(scene, canvas, *controller.coinCountUp);

    GameObject& popups = SceneKit::MakeCanvas(scene, "MapPopupCanvas", POPUP_SORTING_ORDER);
    GameObject& tutorial = Popup(popups, "GarageTutorial", {640, 400}, Translations::Get("GARAGE"),
                                 Translations::Get("GARAGE_TUTORIAL"));
    auto& gotIt = LabelledButton(*tutorial.FindChild("Box"), "Ok", {0.5f, 0}, {0, 62}, {240, 84}, "hud/button_green",
                                 Translations::Get("GOT_IT"), 32);
    gotIt.isSubmit = true;
    gotIt.onClick.Add(controller, &LevelSelectController::CloseTutorial);
    controller.tutorialOverlay = tutorial;

    GameObject& review = Popup(popups, "ReviewPopup", {660, 420}, Translations::Get("RATE_TITLE"),
                               Translations::Format("RATE_BODY", LevelSelectController::RATE_COINS));
    GameObject& reviewBox = *review.FindChild("Box");
    auto& rate = LabelledButton(reviewBox, "Rate", {0.5f, 0}, {-130, 64}, {240, 84}, "hud/button_green",
                                Translations::Get("RATE_BUTTON"), 32);
    rate.isSubmit = true;
    rate.onClick.Add(controller, &LevelSelectController::RateGame);
    LabelledButton(reviewBox, "Later", {0.5f, 0}, {130, 64}, {240, 84}, "hud/button_blue", Translations::Get("LATER"), 32)
        .onClick.Add(controller, &LevelSelectController::CloseReviewPop);
    controller.reviewPopup = review;

    BuildCupVictory(popups, controller);
    VideoQuestion& question = BuildVideoQuestion(popups, controller);

    // Comes after the strip, the coin flight, the buttons and the tutorial because it takes
    // references to them all; the strip is found by the name BuildStrip gave it.
    BuildGarage({canvas, popups, *canvas.FindChild("Strip"), *controller.coinCountUp, garage, race, tutorial}, controller);
    // A bike won from a crate is owned in the garage's grid at once and marks the garage button.
    World& world = scene.GetWorld();
    // The argument true includes inactive objects. It is needed here: BuildLootPopup leaves the
    // reward popup switched off, and an ordinary search would miss it and silently skip the
    // wiring.
    if (auto* reward = world.FindObjectOfType<RewardScreen>(true)) {
        if (auto* selection = world.FindObjectOfType<BikeSelection>(true)) reward->OnClose.Add(*selection, &BikeSelection::UpdateButtons);
        if (auto* marker = world.FindObjectOfType<VanityButton>(true)) reward->OnClose.Add(*marker, &VanityButton::CheckForNew);
    }

    // One question popup is shared by the garage and the free crate. It is handed out only now,
    // since a search by type finds only what has already been built.
    if (auto* selection = world.FindObjectOfType<BikeSelection>(true)) selection->videoQuestion = question;
    if (auto* crate = world.FindObjectOfType<TimedLootCrate>(true)) {
        crate->videoQuestion = question;
        crate->questionPicture = Sprite::Load("loot/crate");
    }

    PauseMenu& settings = PauseMenuPanel::BuildSettingsPanel(scene, canvas);
    // The settings button and the free crate are the map's: they leave with the strip when the
    // garage comes up, so the settings panel (and its hold on the back button) only ever opens over
    // the map, and the crate does not show through the garage.
    if (auto* slide = canvas.GetComponent<ScreenTransitioner>()) {
        // Both are looked up by name on the main canvas, so this has to run after
        // BuildSettingsPanel and LevelSelectRewards::Build. A name that is not found is skipped,
        // and that element would then stay on screen with the garage open.
        for (const char* mapOnly : {"SettingsButton", "TimedLootCrate"}) {
            if (GameObject* element = canvas.FindChild(mapOnly)) slide->topGroup.emplace_back(*element->GetComponent<RectTransform>());
        }
    }
    // While the panel is in front the back button closes it, not the map.
    Ref<LevelSelectController> map(controller);
    settings.onOpened.Add([map] {
        if (AndroidBackButton* back = AndroidBackButton::Instance(); back && map)
            back->OnAndroidBackbutton.Remove(*map, &LevelSelectController::BackToMenu);
    });
    // The counterpart of the handler above: it puts back the same object and method that opening
    // took away. The two have to name the same pair, or the back button would end up with no
    // handler for the map or with a stray one.
    settings.onClosing.Add([map] {
        if (AndroidBackButton* back = AndroidBackButton::Instance(); back && map)
            back->OnAndroidBackbutton.Add(*map, &LevelSelectController::BackToMenu);
    });
    PauseMenuPanel::BuildDebugMenu(scene);
}

// Only ties the name to the builder; nothing is built until the scene is loaded, so this has to be
// called before anything loads "LevelSelect".
void RegisterLevelSelectScene() { Scenes::Register("LevelSelect", BuildLevelSelectScene); }
