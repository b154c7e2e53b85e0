/*
 * Builds the splash scene in code and hands the finished pieces to one SplashController. The
 * camera, backdrop, bike and loading icon stand in the scene itself, while the logos, bars and
 * buttons are elements of SplashCanvas, which also carries the controller. The logo, bar and
 * policy button are built in pairs with the second of each hidden, and the controller receives
 * both halves. RegisterMainMenuScene ties the builder to the name "MainMenu".
 */
#include "scenes/MainMenuScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/PauseMenuPanel.hpp"
#include "scenes/SceneKit.hpp"
#include "screens/CustomButton.hpp"
#include "screens/LoadingIcon.hpp"
#include "screens/MessagePopup.hpp"
#include "screens/SplashController.hpp"
#include "base/TextMaterials.hpp"

namespace {
constexpr Color SKY{0.18f, 0.61f, 0.94f, 1};
}  // namespace

void BuildMainMenuScene(Scene& scene) {
    SceneKit::MakeSaveNotice(scene);
    SceneKit::MakeCamera(scene, SKY);
    SceneKit::MakeBackdrop(scene, "ui/background");

    // The rider flies off the backdrop's kicker ramp, nose up.
    GameObject& bike = scene.CreateObject("SplashBike");
    bike.GetTransform().localPosition = {330, -30, 0};
    bike.GetTransform().localRotationDegrees = 16;
    bike.GetTransform().localScale = {0.72f, 0.72f, 1};
    bike.AddComponent<SpriteRenderer>(Sprite::Load("ui/splash_bike"));

    GameObject& icon = scene.CreateObject("LoadingIcon");
    icon.GetTransform().localScale = {0.7f, 0.7f, 1};
    icon.AddComponent<SpriteRenderer>(Sprite::Load("ui/loading_icon")).sortingOrder = 10;
    icon.AddComponent<LoadingIcon>();

    GameObject& canvas = SceneKit::MakeCanvas(scene, "SplashCanvas");
    // Added before the elements because the policy buttons bind their clicks to it; its references
    // are filled at the end, once the objects exist.
    auto& splash = canvas.AddComponent<SplashController>();

    // Both logos have the same anchor, position and size, so one can replace the other without a
    // layout change.
    GameObject& logoEn = SceneKit::MakeElement(canvas, "logo_en", {0.5f, 1}, {-40, -150}, {728, 224});
    SceneKit::AddImage(logoEn, "ui/logo").raycastTarget = false;
    GameObject& logoCn = SceneKit::MakeElement(canvas, "logo_cn", {0.5f, 1}, {-40, -150}, {728, 224});
    SceneKit::AddImage(logoCn, "ui/logo_cn").raycastTarget = false;
    logoCn.SetActive(false);

    GameObject& bar = SceneKit::MakeElement(canvas, "barBg", {0.5f, 0}, {0, 100}, {700, 140});
    SceneKit::AddImage(bar, "ui/bar_bg").raycastTarget = false;
    // The CJK glyphs sit taller; their bar leaves them more room.
    GameObject& barCn = SceneKit::MakeElement(canvas, "barBg_cn", {0.5f, 0}, {0, 104}, {700, 160});
    SceneKit::AddImage(barCn, "ui/bar_bg").raycastTarget = false;
    barCn.SetActive(false);

    GameObject& start = SceneKit::MakeElement(canvas, "startBtn", {0.5f, 0}, {0, 104}, {352, 120});
    SceneKit::AddImage(start, "ui/start_button");
    // No click listener is added here, unlike on the policy buttons; the controller is given the
    // button itself through startBtn.
    auto& startButton = start.AddComponent<CustomButton>();
    startButton.isSubmit = true;
    GameObject& startLabel = start.CreateChild("Label");
    startLabel.AddComponent<RectTransform>().Stretch(110, 24, 16, 0);
    SceneKit::AddText(startLabel, Translations::Get("PLAY"), 56, TextMaterials::Outline3D());

    GameObject& policy = SceneKit::MakeElement(canvas, "policy_btn", {0, 0}, {66, 66}, {88, 88});
    SceneKit::AddImage(policy, "ui/policy_button");
    policy.AddComponent<CustomButton>().onClick.Add(splash, &SplashController::OnPolicyBtn);
    // The same button mirrored to the opposite corner: 66 units in from the top right instead of
    // the bottom left, with the same handler.
    GameObject& policyIpad = SceneKit::MakeElement(canvas, "policy_btn_ipad", {1, 1}, {-66, -66}, {88, 88});
    SceneKit::AddImage(policyIpad, "ui/policy_button");
    policyIpad.AddComponent<CustomButton>().onClick.Add(splash, &SplashController::OnPolicyBtn);
    policyIpad.SetActive(false);

    splash.startBtn = startButton;
    splash.logo_en = logoEn;
    splash.logo_cn = logoCn;
    splash.policy_btn = policy;
    splash.policy_btn_ipad = policyIpad;
    splash.barBg = bar;
    splash.barBg_cn = barCn;
    // The page popup gets a canvas of its own and comes back hidden, so it adds nothing to
    // SplashCanvas.
    splash.policyPage = PauseMenuPanel::BuildPagePopup(scene);
}

void RegisterMainMenuScene() { Scenes::Register("MainMenu", BuildMainMenuScene); }
