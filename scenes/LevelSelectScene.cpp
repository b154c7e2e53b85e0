#include "scenes/LevelSelectScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/SceneKit.hpp"
#include "screens/CustomButton.hpp"
#include "screens/LevelSelectPlaceholder.hpp"
#include "screens/TextMaterials.hpp"
#include "screens/UITransitions.hpp"

namespace {
constexpr Color SKY{0.18f, 0.61f, 0.94f, 1};
constexpr Color INK{0.106f, 0.165f, 0.255f, 1};
}  // namespace

void BuildLevelSelectScene(Scene& scene) {
    SceneKit::MakeSceneChanger(scene);
    SceneKit::MakeCamera(scene, SKY);
    SceneKit::MakeBackdrop(scene, "ui/background");

    GameObject& canvas = SceneKit::MakeCanvas(scene, "LevelSelectCanvas");
    auto& screen = canvas.AddComponent<LevelSelectPlaceholder>();

    GameObject& board = SceneKit::MakeElement(canvas, "Board", {0.5f, 0.5f}, {0, -10}, {900, 460});
    SceneKit::AddImage(board, "ui/panel").raycastTarget = false;
    auto& pop = board.AddComponent<UITransitions>();
    pop.fadeOnEnable = false;
    pop.scaleOnEnable = true;

    GameObject& title = board.CreateChild("Title");
    title.AddComponent<RectTransform>().Place({0.5f, 1}, {0, -58}, {600, 90});
    SceneKit::AddText(title, Translations::Get("CHAMPIONSHIP"), 52, TextMaterials::Outline3D());

    GameObject& note = board.CreateChild("Note");
    note.AddComponent<RectTransform>().Stretch(90, 90, 170, 120);
    Text& noteText = SceneKit::AddText(note, "", 40, TextMaterials::Plain(), INK);
    noteText.wraps = true;
    screen.trackLabel = noteText;

    GameObject& race = SceneKit::MakeElement(board, "RaceButton", {0.5f, 0}, {0, 96}, {352, 120});
    SceneKit::AddImage(race, "ui/start_button");
    auto& raceButton = race.AddComponent<CustomButton>();
    raceButton.isSubmit = true;
    raceButton.onClick.Add(screen, &LevelSelectPlaceholder::StartRace);
    GameObject& raceLabel = race.CreateChild("Label");
    raceLabel.AddComponent<RectTransform>().Stretch(110, 24, 16, 0);
    SceneKit::AddText(raceLabel, Translations::Get("START_RACE"), 56, TextMaterials::Outline3D());

    GameObject& back = SceneKit::MakeElement(canvas, "BackButton", {0, 1}, {80, -80}, {104, 104});
    SceneKit::AddImage(back, "ui/back_button");
    back.AddComponent<CustomButton>().onClick.Add(screen, &LevelSelectPlaceholder::BackToMenu);
}

void RegisterLevelSelectScene() { Scenes::Register("LevelSelect", BuildLevelSelectScene); }
