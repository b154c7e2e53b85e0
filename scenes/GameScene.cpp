#include "base/PlayerSettings.hpp"
#include "scenes/GameScene.hpp"

#include <optional>
#include <string>
#include <vector>

#include "ads/BannerControl.hpp"
#include "ads/NavdioControl.hpp"
#include "career/LevelController.hpp"
#include "career/SaveSystem.hpp"
#include "data/BikeTuning.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextRenderer.hpp"
#include "presentation/BikeAppearance.hpp"
#include "presentation/BikeFlipFX.hpp"
#include "presentation/BikeSpriteAnimator.hpp"
#include "presentation/CamShake.hpp"
#include "presentation/LandingFeedback.hpp"
#include "presentation/RaceBikeEffects.hpp"
#include "presentation/SmokeCloud.hpp"
#include "presentation/SpinCue.hpp"
#include "presentation/SpriteTrail.hpp"
#include "presentation/SpriteAnimator.hpp"
#include "presentation/VanityTrailPrefabs.hpp"
#include "race/BikePhysics.hpp"
#include "raceflow/BikeBuilder.hpp"
#include "race/BikeTemplate.hpp"
#include "race/CameraTargetGroup.hpp"
#include "hud/Countdown.hpp"
#include "race/FirstJumpLesson.hpp"
#include "raceflow/GameController.hpp"
#include "raceflow/GhostRider.hpp"
#include "hud/Placement.hpp"
#include "hud/PlacementMarker.hpp"
#include "hud/PlayText.hpp"
#include "race/RaceCameraRig.hpp"
#include "race/RaceSession.hpp"
#include "race/Replay.hpp"
#include "raceflow/ReplayRecorder.hpp"
#include "race/SpinChecker.hpp"
#include "hud/UIController.hpp"
#include "hud/WinnerList.hpp"
#include "hud/WinnerListItem.hpp"
#include "scenes/PauseMenuPanel.hpp"
#include "scenes/RaceOffers.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/SceneTrack.hpp"
#include "screens/CoinCounter.hpp"
#include "screens/CustomButton.hpp"
#include "screens/PauseMenu.hpp"
#include "base/TextMaterials.hpp"
#include "base/UITransitions.hpp"
#include "track/EnvironmentDecider.hpp"
#include "track/GroundLevel.hpp"
#include "track/RandomLevelCreator.hpp"
#include "track/TerrainCreater.hpp"
#include "track/TrackPieces.hpp"

namespace {

constexpr Color SKY{0.3f, 0.6f, 0.95f, 1};
constexpr Color INK{0.106f, 0.165f, 0.255f, 1};
constexpr Color GOLD{1, 0.8f, 0.2f, 1};
constexpr int HUD_SORTING_ORDER = 10;
constexpr int RESULTS_SORTING_ORDER = 20;
// The loot crate video offer comes up with the results and with the crash popup, over both.
constexpr int VIDEO_OFFER_SORTING_ORDER = 30;
// How many marker objects the progress line gets; BuildRaceWidgets makes them all up front and
// leaves them hidden.
constexpr int MARKER_COUNT = 5;
constexpr float PROGRESS_LINE_LENGTH = 420;
constexpr float CAMERA_BASE_SIZE = 780;

Text& AddLabel(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, std::string text,
               float fontSize, const TextMaterial& material, Color color = Color::White()) {
    GameObject& element = SceneKit::MakeElement(parent, std::move(name), anchor, position, size);
    return SceneKit::AddText(element, std::move(text), fontSize, material, color);
}

CustomButton& AddButton(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                        std::string_view art, std::string label) {
    return SceneKit::AddLabelledButton(parent, std::move(name), anchor, position, size, art, std::move(label), 30);
}

// The static reference registers the prefab on the first call, and later calls return that same
// one. The row starts 32 high, a bot's height, and SetupLineGraphic makes it taller for the
// player. Both line images start hidden because it turns on whichever suits the racer and the
// place.
const Prefab& RowPrefab() {
    static const Prefab& prefab = Prefabs::Register("WinnerListRow", [](GameObject& root) {
        root.AddComponent<RectTransform>().Place({0.5f, 1}, {0, -20}, {560, 32});
        auto& item = root.AddComponent<WinnerListItem>();
        item.playerFontMaterial = TextMaterials::Outline3D();
        item.botFontMaterial = TextMaterials::Plain();
        item.playerFontMaterial_cn = TextMaterials::Cjk3DOutline();
        item.botFontMaterial_cn = TextMaterials::Plain();
        GameObject& playerLine = root.CreateChild("PlayerLine");
        playerLine.AddComponent<RectTransform>().Stretch();
        SceneKit::AddImage(playerLine, "hud/results_row_player").raycastTarget = false;
        playerLine.SetActive(false);
        GameObject& botLine = root.CreateChild("BotLine");
        botLine.AddComponent<RectTransform>().Stretch();
        SceneKit::AddImage(botLine, "hud/results_row").raycastTarget = false;
        botLine.SetActive(false);
        item.playerLine = playerLine;
        item.botLine = botLine;
        // Index 0 is the label itself and index 1 its copy, 2 units lower. SetPlacement writes the
        // same string to both.
        for (size_t i = 0; i < item.placementLbl.size(); ++i) {
            GameObject& place = root.CreateChild(i == 0 ? "Place" : "PlaceShadow");
            place.AddComponent<RectTransform>().Place({0, 0.5f}, {60, i == 0 ? 0.f : -2.f}, {100, 40});
            // The size, material and colour given here are a starting look; SetupLineGraphic
            // replaces all three when the row is filled.
            item.placementLbl[i] = SceneKit::AddText(place, "", 26, TextMaterials::Plain(), INK);
        }
        GameObject& name = root.CreateChild("Name");
        name.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {-10, 0}, {300, 40});
        Text& nameText = SceneKit::AddText(name, "", 26, TextMaterials::Plain(), INK);
        nameText.horizontalAlign = HorizontalAlign::Left;
        item.nameField = nameText;
        GameObject& time = root.CreateChild("Time");
        time.AddComponent<RectTransform>().Place({1, 0.5f}, {-80, 0}, {150, 40});
        item.timeField = SceneKit::AddText(time, "", 26, TextMaterials::Plain(), INK);
    });
    return prefab;
}

// The bike template dressed for the race: the frame animator and its presenter on the sprite with
// the boost ghosts and the dust, the shadow, the flip stamp, the pooled crash burst, smoke puff and
// flying coins, and the name label and the player's arrow of the appearance.
const Prefab& RaceBikePrefab() {
    static const Prefab& prefab = Prefabs::Register("RaceBike", [](GameObject& root) {
        BikeTemplate::GetPrefab().build(root);
        GameObject& sprite = *root.FindChild("Sprite");
        sprite.AddComponent<SpriteAnimator>();
        auto& presenter = sprite.AddComponent<BikeSpriteAnimator>();
        presenter.boostTrail = RaceBikeEffects::AddBoostTrail(sprite);
        presenter.crashParticles = &RaceBikeEffects::CrashBurst();
        RaceBikeEffects::AddDust(sprite);
        RaceBikeEffects::AddShadow(root, sprite);
        auto& spins = *root.GetComponent<SpinChecker>();
        spins.smokeCloud = &SmokeCloud::PuffPrefab();
        spins.flyingCoin = &RaceBikeEffects::FlyingCoin();
        auto& flip = sprite.AddComponent<BikeFlipFX>();
        flip.flipFXSprite = RaceBikeEffects::AddFlipStamp(root);
        flip.flipSprites = BikeFlipFX::DefaultStamps();
        auto& appearance = root.AddComponent<BikeAppearance>();
        GameObject& name = root.CreateChild("Name");
        // Behind the bike in its own lane, which no other bike rides: the lanes are closer than a
        // bike is tall, so over the helmet it lay on the next lane's wheels.
        name.GetTransform().localPosition = {-112, 24, 0};
        auto& label = name.AddComponent<TextRenderer>();
        label.pivot = {1, 0.5f};
        label.style.pixelSize = 40;
        label.style.material = TextMaterials::BlackOutline();
        // Its lane behind the bike leaves room for larger text.
        PlayerSettings::FollowTextScale(label);
        appearance.nameField = label;
        // The player's arrow points at the bike from between it and its name, in its own lane too.
        GameObject& arrow = root.CreateChild("Arrow");
        arrow.GetTransform().localPosition = {-146, 24, 0};
        arrow.GetTransform().localRotationDegrees = 90;
        appearance.arrow = arrow.AddComponent<SpriteRenderer>(Sprite::Load("hud/player_arrow"));
        root.AddComponent<SpinCue>();
    });
    return prefab;
}

// Makes the parts of the screen seen while racing and hands each to the UIController, which keeps
// references to them. The countdown and the hint are left hidden, as are the progress markers,
// until something turns them on.
void BuildRaceWidgets(GameObject& canvas, UIController& ui) {
    // Coins, top right.
    GameObject& coins = SceneKit::MakeElement(canvas, "Coins", {1, 1}, {-150, -50}, {220, 64});
    GameObject& coinIcon = SceneKit::MakeElement(coins, "Icon", {0, 0.5f}, {32, 0}, {56, 56});
    SceneKit::AddImage(coinIcon, "hud/coin").raycastTarget = false;
    Text& coinText = AddLabel(coins, "Count", {0.5f, 0.5f}, {30, 0}, {150, 64}, "0", 44, TextMaterials::Outline3D());
    coinText.horizontalAlign = HorizontalAlign::Left;
    ui.coinText = coinText;

    // Placement, top left: a face and its shadow.
    GameObject& placeObject = SceneKit::MakeElement(canvas, "Placement", {0, 1}, {120, -60}, {200, 90});
    auto& placement = placeObject.AddComponent<Placement>();
    // The shadow is made before the face, so it comes earlier among the children, yet the face
    // keeps index 0 and the shadow index 1. It sits 3 units right and 4 down.
    placement.placementLbl[1] =
        AddLabel(placeObject, "Shadow", {0.5f, 0.5f}, {3, -4}, {200, 90}, "", 64, TextMaterials::Plain(), {0, 0, 0, 0.4f});
    placement.placementLbl[0] =
        AddLabel(placeObject, "Face", {0.5f, 0.5f}, {0, 0}, {200, 90}, "", 64, TextMaterials::Outline3D(), GOLD);
    ui.placement = placement;

    // Progress line along the top with a marker per bike.
    GameObject& line = SceneKit::MakeElement(canvas, "ProgressLine", {0.5f, 1}, {0, -44}, {PROGRESS_LINE_LENGTH + 24, 20});
    // The image is 24 units longer than the distance the markers travel. Their root starts 12
    // units in from the left end, so a marker at the full 420 stops 12 units short of the right
    // end.
    SceneKit::AddImage(line, "hud/progress_line").raycastTarget = false;
    GameObject& markerRoot = SceneKit::MakeElement(line, "Markers", {0, 0.5f}, {12, 0}, {0, 0});
    auto& markers = line.AddComponent<PlacementMarker>();
    markers.lineLength = PROGRESS_LINE_LENGTH;
    markers.playerMarkerSprite = Sprite::Load("hud/progress_marker_player");
    markers.opponentMarkerSprite = Sprite::Load("hud/progress_marker_bot");
    for (int i = 0; i < MARKER_COUNT; ++i) {
        // Markers hang from the left end of the line with no offset, so a marker's x is its
        // distance along the line.
        GameObject& marker = SceneKit::MakeElement(markerRoot, "Marker" + std::to_string(i), {0, 0.5f}, {0, 0}, {32, 32});
        marker.AddComponent<Image>().raycastTarget = false;
        marker.SetActive(false);
        markers.markers.emplace_back(marker);
    }
    ui.placementMarker = markers;

    // The countdown images, authored large and landing at a third of their size.
    GameObject& countdownObject = SceneKit::MakeElement(canvas, "Countdown", {0.5f, 0.5f}, {0, 0}, {900, 900});
    // Inactive before the widgets go on: they run when first shown.
    countdownObject.SetActive(false);
    countdownObject.AddComponent<Image>().raycastTarget = false;
    countdownObject.GetComponent<Image>()->preserveAspect = true;
    auto& countdown = countdownObject.AddComponent<Countdown>();
    // The order of this list is the order of the sprites in the countdown: 3, 2, 1, then go.
    for (const char* art : {"hud/countdown_3", "hud/countdown_2", "hud/countdown_1", "hud/countdown_go"}) {
        countdown.sprites.push_back(Sprite::Load(art));
    }
    ui.countdown = countdown;

    // The tap-to-play hint.
    GameObject& hint = SceneKit::MakeElement(canvas, "PlayText", {0.5f, 0.3f}, {0, 0}, {700, 80});
    SceneKit::AddText(hint, Translations::Get("HOLD_TO_RIDE"), 52, TextMaterials::Outline3D());
    // Hidden before PlayText goes on, for the same reason as the countdown above.
    hint.SetActive(false);
    ui.playText = hint.AddComponent<PlayText>();
    ui.canvas = canvas;
}

// The first race's lesson: one big line over a dark strip below the progress line, and a help
// button under the pause button that opens the help pages.
FirstJumpLesson& BuildFirstJumpLesson(GameObject& canvas, PauseMenu& menu) {
    auto& lesson = canvas.AddComponent<FirstJumpLesson>();
    GameObject& panel = SceneKit::MakeElement(canvas, "Lesson", {0.5f, 1}, {0, -190}, {900, 110});
    panel.AddComponent<Image>().color = {0, 0, 0, 0.45f};
    panel.GetComponent<Image>()->raycastTarget = false;
    Text& line = AddLabel(panel, "Prompt", {0.5f, 0.5f}, {0, 0}, {880, 100}, "", 56, TextMaterials::Outline3D(), GOLD);
    line.raycastTarget = false;
    panel.SetActive(false);
    lesson.panel = panel;
    lesson.prompt = line;
    GameObject& help = SceneKit::MakeElement(canvas, "HelpButton", {0, 1}, {60, -250}, {84, 84});
    SceneKit::AddImage(help, "ui/icon_help");
    Ref<PauseMenu> pause(menu);
    help.AddComponent<CustomButton>().onClick.Add([pause] {
        if (!pause) return;
        pause->Show();
        pause->OnIntroBtn();
    });
    help.SetActive(false);
    lesson.helpButton = help;
    return lesson;
}

void BuildCrashPopup(GameObject& canvas, UIController& ui) {
    GameObject& popup = SceneKit::MakeElement(canvas, "CrashPopup", {0.5f, 0.5f}, {0, 20}, {560, 380});
    SceneKit::AddImage(popup, "hud/crash_popup");
    popup.AddComponent<UITransitions>().scaleOnEnable = true;
    // On the header band of the popup's art.
    AddLabel(popup, "Title", {0.5f, 1}, {0, -62}, {480, 70}, Translations::Get("CRASHED"), 48, TextMaterials::Outline3D());
    AddLabel(popup, "Banked", {0.5f, 0.5f}, {-40, 0}, {300, 60}, Translations::Get("COINS_BANKED"), 30,
             TextMaterials::Plain(), INK);
    GameObject& coinIcon = SceneKit::MakeElement(popup, "CoinIcon", {0.5f, 0.5f}, {150, 0}, {48, 48});
    SceneKit::AddImage(coinIcon, "hud/coin").raycastTarget = false;
    ui.crashCoins = AddLabel(popup, "Coins", {0.5f, 0.5f}, {215, 0}, {100, 60}, "0", 40, TextMaterials::Outline3D());
    auto& continueButton =
        AddButton(popup, "Continue", {0.5f, 0}, {0, 70}, {260, 84}, "hud/button_green", Translations::Get("CONTINUE"));
    continueButton.isSubmit = true;
    continueButton.onClick.Add(ui, &UIController::LeaveAfterOffers);
    // The crash popup is the race's banner and native-ad placement: both show while it does.
    popup.AddComponent<BannerControl>();
    popup.AddComponent<NavdioControl>();
    popup.SetActive(false);
    ui.crashPopup = popup;
}

void BuildVideoOffer(GameObject& canvas, UIController& ui) {
    // After the results or the crash popup have gone, on its own in the middle: what the video
    // gives, and the two answers.
    GameObject& offer = SceneKit::MakeElement(canvas, "RewardBoxVideoPopup", {0.5f, 0.5f}, {0, 0}, {1280, 720});
    offer.GetComponent<RectTransform>()->Stretch();
    GameObject& dim = offer.CreateChild("Overlay");
    dim.AddComponent<RectTransform>().Stretch();
    dim.AddComponent<Image>().color = {0, 0, 0, 0.45f};
    GameObject& box = SceneKit::MakeElement(offer, "Box", {0.5f, 0.5f}, {0, 0}, {560, 440});
    SceneKit::AddImage(box, "ui/panel");
    box.AddComponent<UITransitions>().scaleOnEnable = true;
    // The panel art's banner takes its top 40 units of 210; the title sits on it.
    AddLabel(box, "Title", {0.5f, 1}, {0, -44}, {460, 60}, Translations::Get("FREE_CRATE"), 38, TextMaterials::BlackOutline());
    GameObject& crate = SceneKit::MakeElement(box, "Crate", {0.5f, 0.5f}, {0, 50}, {170, 150});
    SceneKit::AddImage(crate, "loot/crate").preserveAspect = true;
    Text& note = AddLabel(box, "Note", {0.5f, 0.5f}, {0, -70}, {480, 70}, Translations::Get("CRATE_OFFER_NOTE"), 24,
                          TextMaterials::Plain(), INK);
    note.wraps = true;
    CustomButton& watch =
        SceneKit::AddLabelledButton(box, "Watch", {0.5f, 0}, {-125, 60}, {230, 76}, "hud/button_green", Translations::Get("WATCH"), 28);
    watch.onClick.Add(ui, &UIController::ShowRewardBoxVideo);
    CustomButton& close =
        SceneKit::AddLabelledButton(box, "Close", {0.5f, 0}, {125, 60}, {230, 76}, "hud/button_blue", Translations::Get("NO_THANKS"), 28);
    // Enter goes on without a video; watching one is a choice made on purpose.
    close.isSubmit = true;
    close.onClick.Add(ui, &UIController::CloseRewardBoxVideoPopup);
    offer.SetActive(false);
    ui.rewardBoxVideoPop = offer;
}

WinnerList& BuildResults(Scene& scene, UIController& ui) {
    GameObject& canvas = SceneKit::MakeCanvas(scene, "ResultsCanvas", RESULTS_SORTING_ORDER);
    GameObject& panel = SceneKit::MakeElement(canvas, "WinnerList", {0.5f, 0.5f}, {0, 0}, {1280, 720});
    panel.GetComponent<RectTransform>()->Stretch();
    // Hidden before the list goes on, so its showing starts with the results, not the scene.
    panel.SetActive(false);
    auto& list = panel.AddComponent<WinnerList>();

    GameObject& overlay = panel.CreateChild("Overlay");
    overlay.AddComponent<RectTransform>().Stretch();
    overlay.AddComponent<Image>().color = {0, 0, 0, 0.45f};
    list.overlayTransition = overlay.AddComponent<UITransitions>();

    GameObject& box = SceneKit::MakeElement(panel, "Box", {0.5f, 0.5f}, {-90, 0}, {760, 620});
    SceneKit::AddImage(box, "hud/results_panel");
    box.AddComponent<CanvasGroup>();
    auto& boxTransition = box.AddComponent<UITransitions>();
    boxTransition.fadeOnEnable = false;
    list.boxTransition = boxTransition;

    // The panel art's banner across the top carries the title.
    AddLabel(box, "Title", {0.5f, 1}, {0, -66}, {480, 64}, Translations::Get("RESULTS"), 44, TextMaterials::Outline3D());

    GameObject& trophy = SceneKit::MakeElement(box, "Trophy", {0, 1}, {90, -150}, {96, 96});
    list.trophyImage = SceneKit::AddImage(trophy, "hud/trophy_1");
    list.trophyImage->preserveAspect = true;
    for (int place = 1; place <= 5; ++place) list.trophySprites.push_back(Sprite::Load("hud/trophy_" + std::to_string(place)));

    GameObject& rows = SceneKit::MakeElement(box, "Rows", {0.5f, 1}, {40, -240}, {560, 220});
    list.background = rows;
    list.rowTemplate = &RowPrefab();
    GameObject& firstRow = scene.GetWorld().Instantiate(RowPrefab(), {}, 0, &rows);
    list.listItem = firstRow.GetComponent<WinnerListItem>();

    // What the flips earned, between the rows and the coins: low enough to clear the fifth row when
    // the player's taller row is in the middle of the list (each row moves down by the taller of
    // two, so the list is longest then).
    Text& flips = AddLabel(box, "FlipLine", {0.5f, 0}, {0, 270}, {600, 32}, "", 22, TextMaterials::Plain(), INK);
    flips.raycastTarget = false;
    ui.flipLine = flips;

    // The race's coins, the engine-class bonus and the total.
    // Its bottom strip holds the x3 button under the total, above the row of the buttons to go on.
    GameObject& coins = SceneKit::MakeElement(box, "CoinCounter", {0.5f, 0}, {0, 180}, {640, 150});
    auto& counter = coins.AddComponent<CoinCounter>();
    AddLabel(coins, "RaceLabel", {0, 1}, {110, -22}, {200, 40}, Translations::Get("RACE_COINS"), 24, TextMaterials::Plain(), INK);
    counter.coinsFromRaceField = AddLabel(coins, "RaceCoins", {0, 1}, {110, -60}, {200, 44}, "0", 36, TextMaterials::Outline3D());
    counter.ccBonusDescription = AddLabel(coins, "BonusLabel", {0.5f, 1}, {0, -22}, {220, 40}, "", 24, TextMaterials::Plain(), INK);
    counter.ccBonusField = AddLabel(coins, "Bonus", {0.5f, 1}, {0, -60}, {200, 44}, "", 36, TextMaterials::Outline3D(), GOLD);
    AddLabel(coins, "TotalLabel", {1, 1}, {-110, -22}, {200, 40}, Translations::Get("TOTAL"), 24, TextMaterials::Plain(), INK);
    counter.totalCoinsField = AddLabel(coins, "Total", {1, 1}, {-110, -60}, {200, 44}, "0", 40, TextMaterials::Outline3D(), GOLD);
    auto& triple = AddButton(coins, "TripleCoins", {1, 0}, {-110, 30}, {170, 52}, "hud/button_green",
                             Translations::Format("TRIPLE", CoinCounter::VideoFactor()));
    triple.Object().AddComponent<UITransitions>().fadeOnEnable = false;
    triple.onClick.Add(counter, &CoinCounter::OnTripleCoinsPressed);
    counter.tripleCoinsButton = triple.Object();
    list.coinCounter = counter;

    auto& firstPlace = AddButton(box, "FirstPlace", {0.5f, 0}, {0, 60}, {300, 84}, "hud/button_green", Translations::Get("CLAIM_LOOT"));
    firstPlace.onClick.Add(list, &WinnerList::Close);
    auto& continueOne = AddButton(box, "Continue", {0.5f, 0}, {0, 60}, {300, 84}, "hud/button_green", Translations::Get("CONTINUE"));
    continueOne.onClick.Add(list, &WinnerList::Close);
    // One way on: the results offer no video of their own beside the x3, the crate for a video
    // comes after them.
    auto& continueTwo = AddButton(box, "Continue2", {0.5f, 0}, {0, 60}, {300, 84}, "hud/button_green", Translations::Get("CONTINUE"));
    continueTwo.onClick.Add(list, &WinnerList::Close);
    // Whichever of the three is shown takes Enter.
    for (CustomButton* closes : {&firstPlace, &continueOne, &continueTwo}) closes->isSubmit = true;
    list.firstPlaceButton = firstPlace.Object();
    list.continueButton = continueOne.Object();
    list.continueButton2 = continueTwo.Object();

    return list;
}

}  // namespace

void GameScene::SetAutoplay(bool isAutoplay) { GameSceneOptions::Instance().isAutoplay = isAutoplay; }

bool GameScene::IsAutoplay() { return GameSceneOptions::Instance().isAutoplay; }

// Stores only the callback under the scene's name; nothing is built until the registry runs it.
// NAME is a string_view, so it is copied into a string for the registry.
void GameScene::Register() {
    Scenes::Register(std::string(NAME), [](Scene& scene) { Build(scene); });
}

void GameScene::Build(Scene& scene) {
    World& world = scene.GetWorld();
    std::string error;
    if (const auto tuning = BikeTuning::TryLoad(BikeTuning::ASSET_NAME, error); tuning && tuning->fixedStepSeconds > 0) {
        world.time.fixedDeltaTime = tuning->fixedStepSeconds;
    } else {
        Log::Error("The race runs its physics at 60 steps a second: {}", error.empty() ? "no step length authored" : error);
    }

    SceneKit::MakeSaveNotice(scene);
    GameObject& cameraObject = SceneKit::MakeCamera(scene, SKY);
    auto& camera = *cameraObject.GetComponent<Camera>();
    camera.orthographicSize = CAMERA_BASE_SIZE;
    // The rig frames the race and the camera inside it shakes: the rig places itself each frame,
    // so a shake on the same object would be undone.
    GameObject& rigObject = scene.CreateObject("CameraRig");
    rigObject.GetTransform().localPosition = {camera.HalfWidth() * 0.35f, CAMERA_BASE_SIZE - 130, -10};
    cameraObject.SetParent(&rigObject, false);
    cameraObject.GetTransform().localPosition = {};
    rigObject.AddComponent<CamShake>().virtualCamera = cameraObject;

    // A time trial is laid and dressed as its own track, whichever the championship is on.
    const std::optional<int> trialTrack = RaceSession::Instance().TakeTimeTrial();
    LevelController* championship = LevelController::Instance();
    const bool isTimeTrial = trialTrack && championship;
    if (trialTrack && !championship) Log::Error("A time trial needs the championship's player record; the race is the championship's.");
    const SceneTrack sceneTrack = SceneTrack::Make(
        scene, camera, isTimeTrial ? std::optional<EnvType>(EnvironmentDecider::GetEnvType(*trialTrack)) : std::nullopt);
    TerrainCreater& terrain = sceneTrack.terrain;
    RandomLevelCreator& creator = sceneTrack.creator;

    GameObject& groupObject = scene.CreateObject("TargetGroup");
    auto& targetGroup = groupObject.AddComponent<CameraTargetGroup>();

    GameObject& builderObject = scene.CreateObject("BikeBuilder");
    auto& builder = builderObject.AddComponent<BikeBuilder>();
    builder.targetGroup = targetGroup;
    builder.bikeTemplate = &RaceBikePrefab();
    builder.startPosition = {0, BikePhysics::RIDE_HEIGHT, 0};
    builder.isAutoplay = GameScene::IsAutoplay();
    // Before any bike is built: trail items name their template.
    VanityTrailPrefabs::Register();

    GameObject& hudCanvas = SceneKit::MakeCanvas(scene, "RaceCanvas", HUD_SORTING_ORDER);
    auto& ui = hudCanvas.AddComponent<UIController>();
    // Registered here, before the HUD looks the banner up by name.
    static_cast<void>(LandingFeedback::BannerPrefab());
    ui.feedbackTemplate = Prefabs::Find(LandingFeedback::PREFAB_NAME);
    BuildRaceWidgets(hudCanvas, ui);
    BuildCrashPopup(hudCanvas, ui);
    BuildVideoOffer(SceneKit::MakeCanvas(scene, "VideoOfferCanvas", VIDEO_OFFER_SORTING_ORDER), ui);
    ui.winnerListUI = BuildResults(scene, ui);
    RaceOffers::Build(scene, ui);
    terrain.ListenToCountdown(ui.onCountdownOver);

    GameObject& controllerObject = scene.CreateObject("GameController");
    auto& controller = controllerObject.AddComponent<GameController>();
    controller.ui = ui;
    controller.bikeBuilder = builder;
    controller.levelCreator = creator;
    controller.isTutorialSkipped = GameScene::IsAutoplay();
    controller.playback = RaceSession::Instance().TakePlayback();
    if (const Replay* replay = controller.playback.get()) {
        // The recorded race: its track, its field and the player's button as it was pressed.
        builder.playback = &replay->button;
        creator.rewardBoxRate = replay->rewardBoxRate;
        creator.SetUp(replay->MakeLevel(), replay->engineClass, LevelController::Data().extraFlatTerrainPerCC);
        controller.isTutorialSkipped = true;
    } else {
        if (isTimeTrial) {
            creator.SetUp(championship->TimeTrialLevel(*trialTrack), SaveSystem::Instance().GetState().BIKE_UPGRADE_LEVEL,
                          LevelController::Data().extraFlatTerrainPerCC);
            controller.timeTrialTrack = *trialTrack;
        }
        auto& recorder = controllerObject.AddComponent<ReplayRecorder>();
        recorder.race = controller;
        recorder.levelCreator = creator;
        auto& ghost = controllerObject.AddComponent<GhostRider>();
        ghost.race = controller;
        ghost.levelCreator = creator;
        ghost.startPosition = builder.startPosition;
        // Just behind the player's bike in its lane.
        ghost.sortingOrder = BikeBuilder::BikeSortingOrder(BikeBuilder::FIRST_LANE) - 1;
        // Just under the results box: it comes up with the list, a moment after the finish.
        GameObject* resultsBox = ui.winnerListUI && ui.winnerListUI->boxTransition ? &ui.winnerListUI->boxTransition->Object() : &hudCanvas;
        Text& gap = AddLabel(*resultsBox, "GhostGap", {0.5f, 0}, {0, -18}, {680, 50}, "", 34, TextMaterials::Outline3D());
        gap.Object().SetActive(false);
        ghost.gapLabel = gap;
    }
    PauseMenu& pauseMenu = PauseMenuPanel::BuildRaceMenu(scene, hudCanvas);
    pauseMenu.onLeave.Add(ui, &UIController::OnQuitBtn);
    controller.pauseMenu = pauseMenu;
    FirstJumpLesson& lesson = BuildFirstJumpLesson(hudCanvas, pauseMenu);
    controller.firstJumpLesson = lesson;
    ui.firstJumpLesson = lesson;
    Ref<UIController> hud(ui);
    // The cheat's coins go to the balance; the HUD shows them with the race's.
    PauseMenuPanel::BuildDebugMenu(scene, [hud](int) {
        if (hud) hud->RedrawCoinText();
    });

    // Made after the controller, so it starts once the player's bike is known and hears its landings.
    GameObject& groundObject = scene.CreateObject("GroundLevel");
    groundObject.GetTransform().localPosition = {0, 0, 0};
    builder.groundLevel = groundObject.AddComponent<GroundLevel>();

    auto& rig = rigObject.AddComponent<RaceCameraRig>();
    rig.targetGroup = targetGroup;
    rig.groundMarker = groundObject;
    rig.baseSize = CAMERA_BASE_SIZE;
}
