/*
 * Builds the object that serves a scene's ads: the SDK and DesktopAdBridge components, with two
 * canvases of cards and panels under it. MakeAdService adds both components first, because the
 * builders it calls next store references to the pieces they make straight into them. The bridge
 * receives the parts of the video card, the interstitial card, the banner strip and the native
 * card; the SDK receives the test panels and the notice panel. Close buttons on the bridge's cards
 * call the bridge, while a test panel just hides itself.
 */
#include "scenes/SceneAds.hpp"

#include "ads/AdOverlay.hpp"
#include "ads/DesktopAdBridge.hpp"
#include "ads/SDK.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/SceneKit.hpp"
#include "screens/CustomButton.hpp"
#include "base/PlayerSettings.hpp"
#include "base/TextMaterials.hpp"
#include "base/UITransitions.hpp"

#include <string>

namespace SceneAds {

namespace {

constexpr Color INK{0.106f, 0.165f, 0.255f, 1};
constexpr Color GOLD{1, 0.84f, 0.25f, 1};
// Above every screen, below the scene changer's black overlay.
constexpr int AD_SORTING_ORDER = 900;
// Over the ads (900), so a notice stays readable while one is showing, and still under the scene
// changer's overlay (1000).
constexpr int TIPS_SORTING_ORDER = 950;

// Sets up the same canvas as SceneKit::MakeCanvas, but as a stretched child of `parent` instead of
// an object of the scene, so both ad canvases belong to the service's object. The text scale is
// read once, here.
GameObject& ChildCanvas(GameObject& parent, std::string name, int sortingOrder) {
    GameObject& object = parent.CreateChild(std::move(name));
    object.AddComponent<RectTransform>().Stretch();
    auto& canvas = object.AddComponent<Canvas>();
    canvas.referenceResolution = SceneKit::REFERENCE_RESOLUTION;
    canvas.expandsToFit = true;
    canvas.sortingOrder = sortingOrder;
    canvas.textScale = PlayerSettings::TextScale();
    return object;
}

Image& Picture(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, std::string_view art) {
    Image& image = SceneKit::AddImage(SceneKit::MakeElement(parent, std::move(name), anchor, position, size), art);
    image.raycastTarget = false;
    image.preserveAspect = true;
    return image;
}

// Adds no listener: the caller attaches its own to the returned button. At 72 units square, an
// offset of {-60, -60} from a top right corner leaves 60 - 36 = 24 units between the button and
// each edge.
CustomButton& CloseButton(GameObject& parent, Vec2 anchor, Vec2 position) {
    GameObject& close = SceneKit::MakeElement(parent, "Close", anchor, position, {72, 72});
    SceneKit::AddImage(close, "hud/button_blue");
    auto& button = close.AddComponent<CustomButton>();
    GameObject& cross = SceneKit::MakeElement(close, "Label", {0.5f, 0.5f}, {0, 2}, {60, 60});
    SceneKit::AddText(cross, "X", 36, TextMaterials::Outline3D());
    return button;
}

// Fills in the bridge's references as it goes, so the bridge can animate the card without looking
// up children by name. The card is not deactivated here, unlike those in BuildOtherAds; the bridge
// gets its CanvasGroup.
void BuildVideoCard(GameObject& canvas, DesktopAdBridge& bridge) {
    GameObject& card = canvas.CreateChild("VideoCard");
    card.AddComponent<RectTransform>().Stretch();
    bridge.card = card.AddComponent<CanvasGroup>();
    // The whole window: clicks and Enter stop here while the video plays.
    card.AddComponent<Image>().color = {0.05f, 0.07f, 0.12f, 0.96f};
    auto& swallow = card.AddComponent<CustomButton>();
    swallow.isSubmit = true;
    bridge.swallowButton = swallow;

    GameObject& panel = SceneKit::MakeElement(card, "Card", {0.5f, 0.5f}, {0, 0}, {1040, 600});
    // The panel art takes no pointer events, so a click on it still ends at the card's full-window
    // button.
    SceneKit::AddImage(panel, "loot/video_card").raycastTarget = false;
    GameObject& title = SceneKit::MakeElement(panel, "Title", {0.5f, 1}, {0, -70}, {760, 70});
    SceneKit::AddText(title, Translations::Get("VIDEO_CARD_TITLE"), 48, TextMaterials::Outline3D(), GOLD);
    GameObject& tagline = SceneKit::MakeElement(panel, "Tagline", {0.5f, 0}, {0, 150}, {800, 60});
    SceneKit::AddText(tagline, Translations::Get("VIDEO_CARD_TAGLINE"), 32, TextMaterials::BlackOutline());

    // Wheel and hub share one centre but are separate images, and the bridge gets only the wheel,
    // so it can turn while the hub stays still.
    Image& wheel = Picture(panel, "Spinner", {0.5f, 0.5f}, {-250, 20}, {220, 220}, "loot/wheel");
    bridge.spinner = wheel.Object();
    Picture(panel, "Hub", {0.5f, 0.5f}, {-250, 20}, {60, 60}, "loot/wheel_hub");
    GameObject& riderSlot = SceneKit::MakeElement(panel, "RiderSlot", {0.5f, 0.5f}, {160, 10}, {400, 260});
    Image& rider = Picture(riderSlot, "Rider", {0.5f, 0.5f}, {0, 0}, {400, 260}, "ui/splash_bike");
    bridge.rider = rider.Object();

    GameObject& bar = SceneKit::MakeElement(panel, "Progress", {0.5f, 0}, {0, 96}, {720, 28});
    SceneKit::AddImage(bar, "ui/bar_bg").raycastTarget = false;
    GameObject& fill = SceneKit::MakeElement(bar, "Fill", {0, 0.5f}, {4, 0}, {712, 20});
    auto& fillRect = *fill.GetComponent<RectTransform>();
    // Placed again with its pivot on the left edge: MakeElement places by the centre, and from
    // there a change of width would grow the bar both ways. The 712 units start 4 in from the left
    // and end 4 short of the bar's 720.
    fillRect.Place({0, 0.5f}, {4, 0}, {712, 20}, {0, 0.5f});
    fill.AddComponent<Image>().color = GOLD;
    bridge.progressFill = fillRect;

    GameObject& badge = SceneKit::MakeElement(panel, "Countdown", {0, 1}, {86, -80}, {96, 96});
    SceneKit::AddImage(badge, "loot/countdown_badge").raycastTarget = false;
    GameObject& seconds = SceneKit::MakeElement(badge, "Seconds", {0.5f, 0.5f}, {0, 2}, {80, 70});
    bridge.countdownText = SceneKit::AddText(seconds, "5", 46, TextMaterials::Outline3D());
    // The badge is centred at 86 and ends at 86 + 48 = 134; the note's box starts at 290 - 130 =
    // 160, and left alignment keeps its text beside the badge however short the translation is.
    GameObject& rewardNote = SceneKit::MakeElement(panel, "RewardNote", {0, 1}, {290, -80}, {260, 44});
    Text& note = SceneKit::AddText(rewardNote, Translations::Get("VIDEO_CARD_REWARD"), 28, TextMaterials::BlackOutline());
    note.horizontalAlign = HorizontalAlign::Left;

    CloseButton(panel, {1, 1}, {-60, -60}).onClick.Add(bridge, &DesktopAdBridge::CloseVideo);
}

// The desktop's stand-ins for the channel's other ads: no reward, just the space they take.
void BuildOtherAds(GameObject& canvas, DesktopAdBridge& bridge) {
    GameObject& card = canvas.CreateChild("InterstitialCard");
    card.AddComponent<RectTransform>().Stretch();
    card.AddComponent<Image>().color = {0.05f, 0.07f, 0.12f, 0.96f};
    GameObject& panel = SceneKit::MakeElement(card, "Card", {0.5f, 0.5f}, {0, 0}, {1040, 600});
    SceneKit::AddImage(panel, "loot/video_card").raycastTarget = false;
    GameObject& title = SceneKit::MakeElement(panel, "Title", {0.5f, 1}, {0, -70}, {760, 70});
    SceneKit::AddText(title, Translations::Get("AD_CARD_TITLE"), 48, TextMaterials::Outline3D(), GOLD);
    GameObject& body = SceneKit::MakeElement(panel, "Body", {0.5f, 0.5f}, {0, 0}, {800, 200});
    Text& text = SceneKit::AddText(body, Translations::Get("AD_CARD_INTERSTITIAL"), 34, TextMaterials::BlackOutline());
    text.wraps = true;
    CustomButton& close = CloseButton(panel, {1, 1}, {-60, -60});
    // Enter closes it too: there is nothing else to do on it.
    close.isSubmit = true;
    close.onClick.Add(bridge, &DesktopAdBridge::CloseInterstitial);
    card.SetActive(false);
    bridge.interstitialCard = card;

    // Centred 34 above the bottom edge and 60 tall, it covers 4 to 64. Neither art nor text takes
    // pointer events, so the strip does not block controls under it.
    GameObject& banner = SceneKit::MakeElement(canvas, "BannerStrip", {0.5f, 0}, {0, 34}, {760, 60});
    SceneKit::AddImage(banner, "ui/hint_strip").raycastTarget = false;
    GameObject& bannerLabel = SceneKit::MakeElement(banner, "Text", {0.5f, 0.5f}, {0, 1}, {720, 50});
    SceneKit::AddText(bannerLabel, Translations::Get("AD_CARD_BANNER"), 26, TextMaterials::Plain()).raycastTarget = false;
    banner.SetActive(false);
    bridge.bannerStrip = banner;

    GameObject& native = SceneKit::MakeElement(canvas, "NativeCard", {0, 0.5f}, {170, 0}, {300, 320});
    SceneKit::AddImage(native, "loot/toast_panel").raycastTarget = false;
    GameObject& nativeLabel = SceneKit::MakeElement(native, "Text", {0.5f, 0.5f}, {0, 0}, {260, 280});
    Text& nativeText = SceneKit::AddText(nativeLabel, Translations::Get("AD_CARD_NATIVE"), 26, TextMaterials::Plain());
    nativeText.wraps = true;
    nativeText.raycastTarget = false;
    native.SetActive(false);
    bridge.nativeCard = native;
}

// The panel covers 145 to 275 units above the bottom edge (210 plus or minus 65), clear of the
// banner strip and of the test banner, which ends at 95. Its text starts empty.
void BuildTips(GameObject& canvas, SDK& sdk) {
    GameObject& tips = SceneKit::MakeElement(canvas, "Tips", {0.5f, 0}, {0, 210}, {620, 130});
    SceneKit::AddImage(tips, "loot/toast_panel").raycastTarget = false;
    GameObject& label = SceneKit::MakeElement(tips, "Text", {0.5f, 0.5f}, {0, 0}, {560, 110});
    Text& text = SceneKit::AddText(label, "", 28, TextMaterials::Plain(), Color::White());
    text.wraps = true;
    sdk.tips = tips;
}

// Test mode shows these in place of the channel's ads.
GameObject& TestPanel(GameObject& canvas, std::string name, Vec2 anchor, Vec2 position, Vec2 size, const char* term) {
    GameObject& panel = SceneKit::MakeElement(canvas, std::move(name), anchor, position, size);
    SceneKit::AddImage(panel, "loot/toast_panel");
    // The label leaves room for the close button on the right. For the 760-wide banner it is 640
    // wide and shifted 30 left, covering 30 to 670, while the button begins at 760 - 50 - 36 =
    // 674.
    GameObject& label = SceneKit::MakeElement(panel, "Text", {0.5f, 0.5f}, {-30, 0}, {size.x - 120, size.y - 20});
    SceneKit::AddText(label, Translations::Get(term), 28, TextMaterials::Plain(), Color::White());
    // The listener holds a Ref and checks it, so it does nothing if the panel is gone by the time
    // it runs.
    Ref<GameObject> shown(&panel);
    CloseButton(panel, {1, 0.5f}, {-50, 0}).onClick.Add([shown] { if (shown) shown->SetActive(false); });
    panel.SetActive(false);
    return panel;
}

void BuildAdOverlay(GameObject& canvas) {
    GameObject& overlay = canvas.CreateChild("AdOverlay");
    overlay.AddComponent<RectTransform>().Stretch();
    overlay.AddComponent<Image>().color = {0, 0, 0, 0.75f};
    auto& fade = overlay.AddComponent<UITransitions>();
    // Enabling the overlay starts no fade by itself; AdOverlay is given this transitions component
    // below.
    fade.fadeOnEnable = false;
    GameObject& label = SceneKit::MakeElement(overlay, "Text", {0.5f, 0.5f}, {0, 0}, {700, 80});
    SceneKit::AddText(label, Translations::Get("AD_PLAYING"), 40, TextMaterials::Outline3D());
    overlay.AddComponent<AdOverlay>().transitions = fade;
}

}  // namespace

GameObject& MakeAdService(Scene& scene) {
    GameObject& object = scene.CreateObject("SDK");
    auto& sdk = object.AddComponent<SDK>();
    auto& bridge = object.AddComponent<DesktopAdBridge>();
    GameObject& adCanvas = ChildCanvas(object, "AdCanvas", AD_SORTING_ORDER);
    sdk.banner_ = TestPanel(adCanvas, "TestBanner", {0.5f, 0}, {0, 50}, {760, 90}, "TEST_BANNER");
    sdk.native_ = TestPanel(adCanvas, "TestNative", {0.5f, 0.5f}, {0, 0}, {640, 300}, "TEST_NATIVE");
    sdk.inter_ = TestPanel(adCanvas, "TestInterstitial", {0.5f, 0.5f}, {0, 0}, {1000, 560}, "TEST_INTERSTITIAL");
    BuildAdOverlay(adCanvas);
    BuildVideoCard(adCanvas, bridge);
    BuildOtherAds(adCanvas, bridge);
    BuildTips(ChildCanvas(object, "TipsCanvas", TIPS_SORTING_ORDER), sdk);
    return object;
}

}  // namespace SceneAds
