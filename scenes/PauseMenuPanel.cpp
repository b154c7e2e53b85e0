/*
 * Builds the race's pause menu and the map's settings menu from one routine, together with the
 * options, help, message and developer panels. BuildRaceMenu and BuildSettingsPanel run BuildMenu
 * in their mode and then add the button that opens the result. Small helpers pass element creation
 * on to SceneKit, and PopupFrame gives a popup its overlay and its box. What the menu opens goes
 * on a second canvas with a higher sorting order, and those popups report their closing to
 * PauseMenu::TakeBackButton. Components are added before the buttons that call them, and a popup
 * is deactivated once it is filled.
 */
#include "scenes/PauseMenuPanel.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/SceneKit.hpp"
#include "screens/CustomButton.hpp"
#include "screens/DebugMenu.hpp"
#include "screens/FocusPause.hpp"
#include "raceflow/GhostSwitch.hpp"
#include "screens/InfoPopup.hpp"
#include "screens/MessagePopup.hpp"
#include "screens/LevelSelectController.hpp"
#include "screens/NameField.hpp"
#include "screens/OptionsPanel.hpp"
#include "screens/PauseMenu.hpp"
#include "base/PlayerSettings.hpp"
#include "screens/SettingsButton.hpp"
#include "base/TextMaterials.hpp"
#include "base/UITransitions.hpp"

namespace PauseMenuPanel {

namespace {

// BuildDebugMenu repeats these three channels for its panel background with an alpha of 0.85, so a
// new ink colour has to be changed there as well.
constexpr Color INK{0.106f, 0.165f, 0.255f, 1};
// Over the race's results and offers, and over the map's own popups.
constexpr int MENU_SORTING_ORDER = 40;
// The popups the menu opens come up over it.
constexpr int OVER_MENU_SORTING_ORDER = 50;
// Higher than the menu's 40 and its popups' 50, which keeps the developer panel on top of both.
constexpr int DEBUG_SORTING_ORDER = 900;
// Tall enough for the ghost switch between the links and Close.
constexpr Vec2 SETTINGS_BOX{780, 700};
// The race's menu has no name or language row.
constexpr Vec2 RACE_MENU_BOX{780, 540};
constexpr Vec2 ICON_BUTTON{112, 112};
constexpr Vec2 LINK_BUTTON{172, 58};

// Race gives the smaller box with Resume and Leave side by side. Settings adds the name, language
// and ghost controls and has a single centred Close.
enum class Mode { Race, Settings };

GameObject& Element(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    return SceneKit::MakeElement(parent, std::move(name), anchor, position, size);
}

Text& Label(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, std::string text,
            float fontSize, const TextMaterial& material, Color color = Color::White()) {
    return SceneKit::AddText(Element(parent, std::move(name), anchor, position, size), std::move(text), fontSize,
                             material, color);
}

Image& Picture(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view art) {
    return SceneKit::AddPicture(parent, std::move(name), position, size, art);
}

CustomButton& TextButton(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                         std::string_view art, std::string caption, float fontSize) {
    return SceneKit::AddLabelledButton(parent, std::move(name), anchor, position, size, art, std::move(caption), fontSize);
}

// A square picture button with its caption under it.
CustomButton& IconButton(GameObject& parent, std::string name, Vec2 position, std::string_view art,
                         std::string caption) {
    // The name is copied here, not moved, because the caption below still builds its own name from
    // it.
    GameObject& element = Element(parent, name, {0.5f, 0.5f}, position, ICON_BUTTON);
    SceneKit::AddImage(element, art);
    auto& button = element.AddComponent<CustomButton>();
    // The caption is a sibling of the button, not its child, so its place is worked out from the
    // button's: a button at y 100 has its caption at y 20. Code that moves or hides the button
    // later has to do the same to the caption.
    Label(parent, name + "Caption", {0.5f, 0.5f}, {position.x, position.y - 80}, {170, 40}, std::move(caption), 24,
          TextMaterials::Plain(), INK);
    return button;
}

// A popup of the game's pattern on its own: a dimming overlay that fades in and a box that scales
// in, both under the returned root; the box is "Box".
GameObject& PopupFrame(GameObject& canvas, std::string name, Vec2 boxSize, std::string_view boxArt,
                       Ref<UITransitions>& box, Ref<UITransitions>& overlay) {
    // The root comes back still active. The caller adds its popup component, fills the box and
    // then deactivates the root. Callers find the box again by the name "Box", so that name has to
    // stay.
    GameObject& popup = canvas.CreateChild(std::move(name));
    popup.AddComponent<RectTransform>().Stretch();
    GameObject& dim = popup.CreateChild("Overlay");
    dim.AddComponent<RectTransform>().Stretch();
    dim.AddComponent<Image>().color = {0, 0, 0, 0.55f};
    overlay = dim.AddComponent<UITransitions>();
    GameObject& frame = Element(popup, "Box", {0.5f, 0.5f}, {0, 0}, boxSize);
    SceneKit::AddImage(frame, boxArt);
    // The overlay keeps the transition's fade; the box turns the fade off and scales instead. Both
    // references are set before the return, and the caller copies them into its own component.
    auto& scale = frame.AddComponent<UITransitions>();
    scale.fadeOnEnable = false;
    scale.scaleOnEnable = true;
    box = scale;
    return popup;
}

// A message with a title on the box's banner and an OK button; over the pause menu it leaves the
// effects as the menu holds them.
MessagePopup& BuildMessagePopup(GameObject& canvas, std::string name, Vec2 boxSize, float bodySize, bool isOverMenu) {
    // These start empty and are filled by PopupFrame through its reference parameters, so they can
    // be copied into the message only after that call.
    Ref<UITransitions> box;
    Ref<UITransitions> overlay;
    GameObject& popup = PopupFrame(canvas, std::move(name), boxSize, "ui/pause_box", box, overlay);
    auto& message = popup.AddComponent<MessagePopup>();
    message.boxTransition = box;
    message.overlayTransition = overlay;
    // The flag is inverted: a popup that stands alone pauses the effects itself, while one over
    // the menu must not, or closing it could disturb what the menu still holds.
    message.pausesEffects = !isOverMenu;
    GameObject& frame = *popup.FindChild("Box");
    // The text areas follow from the box size. A box of 660 by 440 gives a title 440 wide and a
    // body of 550 by 190. A box must stay wider than 220 and taller than 250, or these sizes drop
    // to zero or below.
    message.titleText = Label(frame, "Title", {0.5f, 1}, {0, -60}, {boxSize.x - 220, 64}, Translations::Get("NOTICE"),
                              38, TextMaterials::Outline3D());
    Text& body = Label(frame, "Body", {0.5f, 0.5f}, {0, 10}, {boxSize.x - 110, boxSize.y - 250}, "", bodySize,
                       TextMaterials::Plain(), INK);
    body.wraps = true;
    message.messageText = body;
    auto& ok = TextButton(frame, "Ok", {0.5f, 0}, {0, 62}, {220, 80}, "hud/button_green", Translations::Get("OK"), 32);
    ok.isSubmit = true;
    ok.onClick.Add(message, &MessagePopup::Close);
    popup.SetActive(false);
    return message;
}

// Starts from the ordinary message popup and rebuilds its button row. It reaches the parts by the
// child names "Box", "Ok" and "Label", so renaming one of them in the shared builders breaks this
// function.
MessagePopup& BuildResetConfirm(GameObject& canvas, PauseMenu& menu) {
    MessagePopup& confirm = BuildMessagePopup(canvas, "ResetConfirm", {660, 440}, 30, true);
    GameObject& frame = *confirm.Object().FindChild("Box");
    if (Text* title = confirm.titleText.Get()) title->text = Translations::Get("RESET_CONFIRM_TITLE");
    // "Keep" is the one Enter presses: erasing takes a deliberate click.
    GameObject& ok = *frame.FindChild("Ok");
    // The lone OK button moves left to make room. Two buttons 220 wide at -130 and 130 leave a gap
    // of 40 between them. It keeps its submit flag and its Close listener, so keeping the progress
    // does nothing but close the popup.
    ok.GetComponent<RectTransform>()->anchoredPosition = {-130, 62};
    ok.FindChild("Label")->GetComponent<Text>()->text = Translations::Get("KEEP_PROGRESS");
    auto& erase = TextButton(frame, "Erase", {0.5f, 0}, {130, 62}, {220, 80}, "ui/button_red",
                             Translations::Get("RESET_CONFIRM_BUTTON"), 30);
    // Erasing goes through the menu. Close is not wired to this button as it is to the other one.
    erase.onClick.Add(menu, &PauseMenu::ConfirmReset);
    return confirm;
}

// Page pictures: a bike with a device's picture, or the four devices.
void BuildHelpPage(GameObject& page, int number) {
    // Page numbers start at 1 and index these tables with number - 1, so the valid range is 1 to
    // 4. A further page needs a title, a body and pictures here before InfoPopup::PAGE_COUNT may
    // grow.
    static constexpr const char* TITLES[] = {"HELP_RIDE_TITLE", "HELP_FLIP_TITLE", "HELP_LAND_TITLE", "HELP_CONTROLS_TITLE"};
    static constexpr const char* BODIES[] = {"HELP_RIDE_BODY", "HELP_FLIP_BODY", "HELP_LAND_BODY", "HELP_CONTROLS_BODY"};
    Label(page, "Title", {0.5f, 1}, {0, -60}, {520, 64}, Translations::Get(TITLES[number - 1]), 40,
          TextMaterials::Outline3D());
    Text& body = Label(page, "Body", {0.5f, 0}, {0, 170}, {660, 100}, Translations::Get(BODIES[number - 1]), 26,
                       TextMaterials::Plain(), INK);
    body.wraps = true;
    switch (number) {
    case 1:
        Picture(page, "Bike", {-150, 60}, {250, 170}, "bikes/oldfaithful_shop");
        Picture(page, "Hold", {150, 60}, {220, 170}, "ui/help_hold");
        break;
    case 2:
        Picture(page, "Bike", {-150, 60}, {250, 170}, "bikes/oldfaithful_shop");
        Picture(page, "Spin", {150, 60}, {200, 170}, "ui/help_spin");
        break;
    case 3:
        Picture(page, "Good", {-150, 60}, {250, 170}, "ui/help_land_good");
        Picture(page, "Bad", {150, 60}, {250, 170}, "ui/help_land_bad");
        break;
    default: {
        static constexpr const char* DEVICES[] = {"ui/help_keyboard", "ui/help_mouse", "ui/help_touch", "ui/help_gamepad"};
        static constexpr const char* CAPTIONS[] = {"HELP_KEYBOARD", "HELP_MOUSE", "HELP_TOUCH", "HELP_GAMEPAD"};
        for (int i = 0; i < 4; ++i) {
            // Four columns 170 apart, centred on the page: x is -255, -85, 85 and 255.
            const float x = -255.f + 170.f * static_cast<float>(i);
            Picture(page, std::string("Device") + std::to_string(i + 1), {x, 75}, {150, 120}, DEVICES[i]);
            // BuildInfoPopup looks up "Caption1" and "Caption4" as the keyboard's and the
            // gamepad's captions, so the order of the devices and the numbering from 1 have to
            // stay in step with it.
            Text& caption = Label(page, std::string("Caption") + std::to_string(i + 1), {0.5f, 0.5f}, {x, -5}, {165, 50},
                                  Translations::Get(CAPTIONS[i]), 20, TextMaterials::Plain(), INK);
            caption.wraps = true;
        }
        break;
    }
    }
}

// The button goes on the HUD's canvas, not under the menu popup, so hiding the menu does not hide
// the button with it. The menu keeps a reference to it and can show it when the time comes.
void BuildPauseButton(GameObject& hudCanvas, PauseMenu& menu) {
    // Top left, under the placement.
    GameObject& element = Element(hudCanvas, "PauseButton", {0, 1}, {60, -150}, {84, 84});
    SceneKit::AddImage(element, "hud/pause_button");
    element.AddComponent<CustomButton>().onClick.Add(menu, &PauseMenu::Show);
    menu.pauseButton = element;
    // Shown from the countdown on: the first race's help must be closed, not paused over.
    element.SetActive(false);
}

// The row itself goes into the menu's box, but its message popup goes on the canvas above, where
// it can cover the menu. BuildMenu later finds the NameField under the box and hooks that popup's
// events to the menu.
void BuildNameRow(GameObject& box, GameObject& overCanvas) {
    Label(box, "NameLabel", {0.5f, 0.5f}, {-270, -20}, {150, 50}, Translations::Get("NAME"), 28,
          TextMaterials::Outline3D());
    GameObject& fieldObject = Element(box, "NameField", {0.5f, 0.5f}, {-20, -20}, {340, 66});
    SceneKit::AddImage(fieldObject, "ui/name_field");
    auto& input = fieldObject.AddComponent<InputField>();
    // Left of the pencil drawn at the field's right end.
    GameObject& shown = Element(fieldObject, "Text", {0.5f, 0.5f}, {-20, 0}, {264, 56});
    Text& text = SceneKit::AddText(shown, "", 28, TextMaterials::Plain(), INK);
    text.horizontalAlign = HorizontalAlign::Left;
    input.textComponent = text;
    auto& name = fieldObject.AddComponent<NameField>();
    name.field = input;
    name.messagePopup = BuildMessagePopup(overCanvas, "NameMessage", {620, 400}, 30, true);
    // The number in the hint comes from NameField::NAME_LIMIT, so the text follows a change of the
    // limit. The strip and its text are not raycast targets, which keeps them from catching clicks
    // meant for what lies beneath.
    GameObject& hint = Element(fieldObject, "TooLong", {0.5f, 0}, {0, -20}, {420, 34});
    SceneKit::AddImage(hint, "ui/hint_strip").raycastTarget = false;
    Label(hint, "Text", {0.5f, 0.5f}, {0, 1}, {400, 30},
          Translations::Format("NAME_TOO_LONG", NameField::NAME_LIMIT), 20, TextMaterials::Plain())
        .raycastTarget = false;
    name.tooLongHint = hint;
}

// A volume row: its name, a minus, ten steps and a plus.
void BuildVolumeRow(GameObject& box, const char* name, const char* term, float y, OptionsPanel& panel,
                    std::vector<Ref<Image>>& steps, void (OptionsPanel::*down)(), void (OptionsPanel::*up)()) {
    Text& label = Label(box, std::string(name) + "Label", {0.5f, 0.5f}, {-250, y}, {200, 50}, Translations::Get(term), 28,
                        TextMaterials::Outline3D());
    label.horizontalAlign = HorizontalAlign::Left;
    // The handlers arrive as pointers to OptionsPanel members and are bound to the panel here,
    // which lets one function build both the music and the effects row.
    TextButton(box, std::string(name) + "Down", {0.5f, 0.5f}, {-90, y}, {64, 64}, "hud/button_blue", "-", 40)
        .onClick.Add(panel, down);
    for (int i = 0; i < PlayerSettings::VOLUME_STEPS; ++i) {
        // Step i sits at -40 + 26 * i, so ten steps run from -40 to 194 with 4 units between
        // blocks 22 wide. An eleventh at 220 would crowd the plus button at 250.
        Image& step = Picture(box, std::string(name) + "Step" + std::to_string(i), {-40.f + 26.f * static_cast<float>(i), y},
                              {22, 40}, "ui/block_fill");
        step.raycastTarget = false;
        // Added from left to right, so an index in the list is also the step's place in the row.
        // The list is the panel's own, passed in by reference.
        steps.emplace_back(step);
    }
    TextButton(box, std::string(name) + "Up", {0.5f, 0.5f}, {250, y}, {64, 64}, "hud/button_blue", "+", 40)
        .onClick.Add(panel, up);
}

// The menu's tick and cross sprites must be loaded before this call, because the panel takes its
// on and off sprites from them. BuildMenu sets them right after adding the PauseMenu.
OptionsPanel& BuildOptionsPanel(GameObject& canvas, const PauseMenu& menu) {
    Ref<UITransitions> box;
    Ref<UITransitions> overlay;
    GameObject& popup = PopupFrame(canvas, "OptionsPanel", {760, 680}, "ui/pause_box", box, overlay);
    auto& panel = popup.AddComponent<OptionsPanel>();
    panel.boxTransition = box;
    panel.overlayTransition = overlay;
    // The steps are built with the filled picture; the panel gets both sprites so that it can show
    // a step as lit or unlit.
    panel.litStep = Sprite::Load("ui/block_fill");
    panel.unlitStep = Sprite::Load("ui/block_slot");
    panel.onSprite = menu.checkmarkSprite;
    panel.offSprite = menu.crossSprite;
    GameObject& frame = *popup.FindChild("Box");
    Label(frame, "Title", {0.5f, 1}, {0, -60}, {480, 64}, Translations::Get("OPTIONS"), 42, TextMaterials::Outline3D());
    BuildVolumeRow(frame, "Music", "MUSIC_VOLUME", 170, panel, panel.musicSteps, &OptionsPanel::MusicDown,
                   &OptionsPanel::MusicUp);
    BuildVolumeRow(frame, "Effects", "EFFECTS_VOLUME", 95, panel, panel.effectsSteps, &OptionsPanel::EffectsDown,
                   &OptionsPanel::EffectsUp);
    // A switch of a row: the whole button toggles, the badge at its right end says on or off.
    const auto toggleRow = [&](const char* name, const char* term, float y, void (OptionsPanel::*toggle)()) {
        // The lambda holds the frame and the panel by reference, which is sound because it is
        // called only within this function.
        auto& row = TextButton(frame, name, {0.5f, 0.5f}, {-20, y}, {420, 64}, "ui/link_button", Translations::Get(term), 26);
        row.onClick.Add(panel, toggle);
        // The badge is a child of the row's button and moves with it. It starts as a tick whatever
        // the setting is; the panel keeps the reference and has both sprites to change it.
        return Ref<Image>(Picture(row.Object(), "Toggle", {238, 0}, {52, 52}, "ui/toggle_tick"));
    };
    panel.reducedMotionBadge = toggleRow("ReducedMotion", "REDUCED_MOTION", 15, &OptionsPanel::ToggleReducedMotion);
    panel.largerTextBadge = toggleRow("LargerText", "LARGER_TEXT", -65, &OptionsPanel::ToggleLargerText);
    Text& keyLabel = Label(frame, "ButtonKeyLabel", {0.5f, 0.5f}, {-250, -155}, {200, 50}, Translations::Get("OWN_KEY"),
                           28, TextMaterials::Outline3D());
    keyLabel.horizontalAlign = HorizontalAlign::Left;
    // Two lines where a key's name (or "none (Space, Up)" in some languages) is longer than the room
    // left of the Change button.
    Text& keyText = Label(frame, "ButtonKey", {0.5f, 0.5f}, {20, -155}, {300, 64}, "", 22, TextMaterials::Plain(), INK);
    keyText.wraps = true;
    panel.buttonKeyText = keyText;
    TextButton(frame, "ChooseKey", {0.5f, 0.5f}, {250, -155}, {150, 60}, "ui/link_button", Translations::Get("CHANGE"), 24)
        .onClick.Add(panel, &OptionsPanel::ChooseButtonKey);
    auto& done = TextButton(frame, "Close", {0.5f, 0}, {0, 60}, {260, 84}, "hud/button_green", Translations::Get("CLOSE"), 32);
    done.isSubmit = true;
    done.onClick.Add(panel, &OptionsPanel::Close);
    panel.closeButton = done;
    // Every scene with the panel hands the player's kept key to the input as it is built.
    PlayerSettings::ApplyButtonBinding();
    popup.SetActive(false);
    return panel;
}

// The order of the steps matters. PauseMenu is added before the buttons because their clicks bind
// to it, and its sprites are loaded before the ghost switch and the options panel take them. The
// popups follow, as their events need the finished menu. Each call makes two canvases of its own,
// so a second call in one scene would give a second full set.
PauseMenu& BuildMenu(Scene& scene, Mode mode) {
    GameObject& canvas = SceneKit::MakeCanvas(scene, "PauseCanvas", MENU_SORTING_ORDER);
    GameObject& overCanvas = SceneKit::MakeCanvas(scene, "PausePopupCanvas", OVER_MENU_SORTING_ORDER);
    Ref<UITransitions> box;
    Ref<UITransitions> overlay;
    GameObject& popup = PopupFrame(canvas, "PauseMenu", mode == Mode::Race ? RACE_MENU_BOX : SETTINGS_BOX,
                                   "ui/pause_box", box, overlay);
    auto& menu = popup.AddComponent<PauseMenu>();
    menu.boxTransition = box;
    menu.overlayTransition = overlay;
    menu.checkmarkSprite = Sprite::Load("ui/toggle_tick");
    menu.crossSprite = Sprite::Load("ui/toggle_cross");
    GameObject& frame = *popup.FindChild("Box");
    Label(frame, "Title", {0.5f, 1}, {0, -60}, {480, 64}, Translations::Get(mode == Mode::Race ? "PAUSED" : "SETTINGS"),
          42, TextMaterials::Outline3D());

    // Settings spreads its rows further apart: icons at 145 and links at -110 leave room for the
    // name and language row at -20, and the ghost switch goes below at -190. Race has just the
    // icons at 100 and the links at -50.
    const float rowY = mode == Mode::Race ? 100.f : 145.f;
    // Five across: sound, music, help, options, reset.
    constexpr float ICON_STEP = 140;
    // The step of 140 puts the five buttons at -280, -140, 0, 140 and 280, with 28 units between
    // neighbours 112 wide.
    auto& sound = IconButton(frame, "Sound", {-2 * ICON_STEP, rowY}, "ui/icon_sound", Translations::Get("SOUND"));
    sound.onClick.Add(menu, &PauseMenu::ToggleSound);
    auto& music = IconButton(frame, "Music", {-ICON_STEP, rowY}, "ui/icon_music", Translations::Get("MUSIC"));
    music.onClick.Add(menu, &PauseMenu::ToggleMusic);
    // Comparing the pointer picks the field that receives the badge: soundImage for the first
    // button, musicImage for the second. The conditional names the field itself, not a copy, so
    // the assignment reaches the menu; for that both fields must keep the same type.
    for (CustomButton* toggle : {&sound, &music}) {
        Image& badge = Picture(toggle->Object(), "Toggle", {38, -38}, {52, 52}, "ui/toggle_tick");
        (toggle == &sound ? menu.soundImage : menu.musicImage) = badge;
    }
    IconButton(frame, "Help", {0, rowY}, "ui/icon_help", Translations::Get("HELP"))
        .onClick.Add(menu, &PauseMenu::OnIntroBtn);
    IconButton(frame, "Options", {ICON_STEP, rowY}, "ui/settings_button", Translations::Get("OPTIONS"))
        .onClick.Add(menu, &PauseMenu::OnOptionsBtn);
    IconButton(frame, "Reset", {2 * ICON_STEP, rowY}, "ui/icon_reset", Translations::Get("RESET_PROGRESS"))
        .onClick.Add(menu, &PauseMenu::ResetProgress);

    if (mode == Mode::Settings) {
        BuildNameRow(frame, overCanvas);
        auto& language = TextButton(frame, "Language", {0.5f, 0.5f}, {255, -20}, {200, 66}, "ui/link_button",
                                    Translations::Get("LANGUAGE_NAME"), 26);
        language.onClick.Add(menu, &PauseMenu::SwitchLanguage);
        Picture(language.Object(), "Globe", {-78, 0}, {44, 44}, "ui/icon_language");
        // Insets the label by 44, the globe's width, so that the language's name keeps clear of
        // the picture.
        if (auto* label = language.Object().FindChild("Label")->GetComponent<RectTransform>()) label->Stretch(44, 0, 0, 0);
        auto& ghost = TextButton(frame, "Ghost", {0.5f, 0.5f}, {0, -190}, {260, 60}, "ui/link_button",
                                 Translations::Get("GHOST"), 26);
        // The switch sits on the button's own object and handles the click itself; the menu only
        // lends it the two sprites.
        auto& ghostSwitch = ghost.Object().AddComponent<GhostSwitch>();
        ghostSwitch.onSprite = menu.checkmarkSprite;
        ghostSwitch.offSprite = menu.crossSprite;
        ghostSwitch.badge = Picture(ghost.Object(), "Toggle", {112, 0}, {48, 48}, "ui/toggle_tick");
        ghost.onClick.Add(ghostSwitch, &GhostSwitch::Toggle);
    }

    const float linkY = mode == Mode::Race ? -50.f : -110.f;
    struct Link {
        const char* name;
        const char* term;
        void (PauseMenu::*press)();
    };
    // Rate has to stay first, because leaving it out works by starting the loop at index 1. The
    // handler names do not follow the captions: About calls OnNoticeusBtn and Privacy calls
    // OnShareBtn, so check this table before changing either.
    static constexpr Link LINKS[] = {{"Rate", "RATE_BUTTON", &PauseMenu::OnRateBtn},
                                     {"About", "ABOUT", &PauseMenu::OnNoticeusBtn},
                                     {"Privacy", "PRIVACY", &PauseMenu::OnShareBtn},
                                     {"Licences", "LICENCES", &PauseMenu::OnLicencesBtn}};
    // A build that names no rating page has no Rate button; the others share the row.
    const bool hasRatePage = !LevelSelectController::RatePage().empty();
    const int first = hasRatePage ? 0 : 1;
    const int shown = 4 - first;
    for (int i = first; i < 4; ++i) {
        // Centres the row for the number of links shown. With a rating page four links stand at
        // -270, -90, 90 and 270; without one, three stand at -180, 0 and 180.
        const float x = 180.f * (static_cast<float>(i - first) - static_cast<float>(shown - 1) * 0.5f);
        TextButton(frame, LINKS[i].name, {0.5f, 0.5f}, {x, linkY}, LINK_BUTTON, "ui/link_button",
                   Translations::Get(LINKS[i].term), 22)
            .onClick.Add(menu, LINKS[i].press);
    }

    const bool isRace = mode == Mode::Race;
    // One button serves both modes with the same Close handler. In a race it reads RESUME and
    // moves to -140, leaving 20 units to Leave at 140; in the settings it reads CLOSE and stands
    // in the middle. Its object is named "Resume" in both.
    auto& resume = TextButton(frame, "Resume", {0.5f, 0}, {isRace ? -140.f : 0.f, 72}, {260, 84}, "hud/button_green",
                              Translations::Get(isRace ? "RESUME" : "CLOSE"), 32);
    resume.isSubmit = true;
    resume.onClick.Add(menu, &PauseMenu::Close);
    menu.resumeButton = resume;
    if (isRace) {
        TextButton(frame, "Leave", {0.5f, 0}, {140, 72}, {260, 84}, "hud/button_blue", Translations::Get("LEAVE_RACE"), 30)
            .onClick.Add(menu, &PauseMenu::LeaveRace);
    }

    OptionsPanel& options = BuildOptionsPanel(overCanvas, menu);
    options.onClosed.Add(menu, &PauseMenu::TakeBackButton);
    menu.optionsPanel = options;
    InfoPopup& help = BuildInfoPopup(overCanvas);
    // BuildInfoPopup leaves this at the component's default. Over the menu it has to be off, as
    // for the message popups built with isOverMenu, so that the help leaves the effects as the
    // menu holds them.
    help.pausesEffects = false;
    help.onClosed.Add(menu, &PauseMenu::TakeBackButton);
    menu.infoPop = help;
    // Same name, size and font as the popup of BuildPagePopup, but built as one over the menu, so
    // it does not pause the effects itself.
    MessagePopup& page = BuildMessagePopup(overCanvas, "PagePopup", {900, 620}, 24, true);
    page.onClosed.Add(menu, &PauseMenu::TakeBackButton);
    menu.pagePopup = page;
    MessagePopup& confirm = BuildResetConfirm(overCanvas, menu);
    confirm.onClosed.Add(menu, &PauseMenu::TakeBackButton);
    menu.resetConfirm = confirm;
    // Race mode builds no name row, so the search finds nothing there and the block is skipped.
    if (NameField* name = frame.GetComponentInChildren<NameField>(true)) {
        // The name field's notice comes up over the menu without the menu asking for it.
        if (MessagePopup* message = name->messagePopup.Get()) {
            // Showing and closing are hooked as a pair: the hold taken when the notice appears is
            // matched by TakeBackButton when it goes.
            message->onShown.Add(menu, &PauseMenu::HoldBackButton);
            message->onClosed.Add(menu, &PauseMenu::TakeBackButton);
        }
    }

    // The focus watch lives on the always-active canvas, not on the hidden menu.
    canvas.AddComponent<FocusPause>().pauseMenu = isRace ? Ref<PauseMenu>(menu) : Ref<PauseMenu>();
    popup.SetActive(false);
    return menu;
}

}  // namespace

// The menu is built first because the pause button binds its click to it. The caller gets both
// hidden.
PauseMenu& BuildRaceMenu(Scene& scene, GameObject& hudCanvas) {
    PauseMenu& menu = BuildMenu(scene, Mode::Race);
    BuildPauseButton(hudCanvas, menu);
    return menu;
}

// The opener goes on the map's canvas and, unlike the pause button, stays active. Its click goes
// to a SettingsButton component that holds the menu, not straight to PauseMenu::Show.
PauseMenu& BuildSettingsPanel(Scene& scene, GameObject& mapCanvas) {
    PauseMenu& menu = BuildMenu(scene, Mode::Settings);
    // Bottom left, clear of the race button.
    GameObject& element = Element(mapCanvas, "SettingsButton", {0, 0}, {80, 76}, {104, 104});
    SceneKit::AddImage(element, "ui/settings_button");
    auto& opener = element.AddComponent<SettingsButton>();
    opener.panel = menu;
    element.AddComponent<CustomButton>().onClick.Add(opener, &SettingsButton::Open);
    return menu;
}

// Returns the help hidden, with its first page selected. A caller that shows it over a menu has to
// clear pausesEffects itself, as BuildMenu does.
InfoPopup& BuildInfoPopup(GameObject& canvas) {
    Ref<UITransitions> box;
    Ref<UITransitions> overlay;
    GameObject& popup = PopupFrame(canvas, "InfoPopup", {800, 560}, "ui/pause_box", box, overlay);
    auto& info = popup.AddComponent<InfoPopup>();
    info.boxTransition = box;
    info.overlayTransition = overlay;
    GameObject& frame = *popup.FindChild("Box");
    for (int number = 1; number <= InfoPopup::PAGE_COUNT; ++number) {
        GameObject& page = frame.CreateChild("page" + std::to_string(number));
        page.AddComponent<RectTransform>().Stretch();
        BuildHelpPage(page, number);
        // The pages fill the same box on top of one another, so one at a time may be active. They
        // enter the list in number order, which puts page 1 at index 0.
        page.SetActive(number == 1);
        // Relies on the last page being the one with the four devices, since the other pages have
        // no children by these names. If a page is added after it, this lookup has to stay with
        // the device page.
        if (number == InfoPopup::PAGE_COUNT) {
            // The keyboard's and the gamepad's captions name the player's own key and button too.
            info.keyboardCaption = page.FindChild("Caption1")->GetComponent<Text>();
            info.gamepadCaption = page.FindChild("Caption4")->GetComponent<Text>();
        }
        info.pages.emplace_back(page);
    }
    // Anchored to opposite bottom corners, so the two mirror each other. In the box 800 wide they
    // stand at 110 and 690 from the left, with OK between them at 400.
    auto& previous = TextButton(frame, "Previous", {0, 0}, {110, 66}, {120, 76}, "hud/button_blue", "<", 40);
    previous.onClick.Add(info, &InfoPopup::OnPreBtn);
    auto& next = TextButton(frame, "Next", {1, 0}, {-110, 66}, {120, 76}, "hud/button_blue", ">", 40);
    next.onClick.Add(info, &InfoPopup::OnNextBtn);
    auto& ok = TextButton(frame, "Ok", {0.5f, 0}, {0, 66}, {220, 80}, "hud/button_green", Translations::Get("OK"), 32);
    ok.isSubmit = true;
    ok.onClick.Add(info, &InfoPopup::Close);
    info.previousButton = previous.Object();
    info.nextButton = next.Object();
    popup.SetActive(false);
    return info;
}

// For a scene without the pause menu, such as the splash. It makes its own canvas and passes false
// for isOverMenu, so this popup pauses the effects by itself.
MessagePopup& BuildPagePopup(Scene& scene) {
    GameObject& canvas = SceneKit::MakeCanvas(scene, "PageCanvas", OVER_MENU_SORTING_ORDER);
    return BuildMessagePopup(canvas, "PagePopup", {900, 620}, 24, false);
}

// The component sits on the canvas and the visible panel is its child, so hiding the panel leaves
// the DebugMenu's own object active. The coin callback is stored in the component, and what it
// captures must live as long as the component may call it.
DebugMenu& BuildDebugMenu(Scene& scene, std::function<void(int)> addRaceCoins) {
    GameObject& canvas = SceneKit::MakeCanvas(scene, "DebugCanvas", DEBUG_SORTING_ORDER);
    auto& debug = canvas.AddComponent<DebugMenu>();
    debug.addRaceCoins = std::move(addRaceCoins);
    GameObject& panel = Element(canvas, "Container", {1, 0.5f}, {-170, -40}, {300, 560});
    panel.AddComponent<Image>().color = {0.106f, 0.165f, 0.255f, 0.85f};
    Label(panel, "Title", {0.5f, 1}, {0, -30}, {280, 40}, Translations::Get("DEVELOPER_MENU"), 24,
          TextMaterials::BlackOutline());
    struct Command {
        const char* name;
        const char* term;
        void (DebugMenu::*run)();
    };
    static constexpr Command COMMANDS[] = {{"GetCoins", "DEV_COINS", &DebugMenu::GetCoins},
                                           {"UnlockAllBikes", "DEV_BIKES", &DebugMenu::UnlockAllBikes},
                                           {"UnlockAllLevels", "DEV_TRACKS", &DebugMenu::UnlockAllLevels},
                                           {"NextCCLevel", "DEV_CLASS", &DebugMenu::NextCCLevel},
                                           {"WinRace", "DEV_WIN", &DebugMenu::WinRace},
                                           {"OpenLootCrate", "DEV_CRATE", &DebugMenu::OpenLootCrate},
                                           {"ResetData", "DEV_RESET", &DebugMenu::ResetData}};
    // Buttons go down from -90 in steps of 64, which leaves 8 units between buttons 56 tall, and
    // the seventh stands at -474. An eighth at -538 would land on the coins line, 20 above the
    // bottom of the 560 panel, so a new command needs a taller panel.
    float y = -90;
    for (const Command& command : COMMANDS) {
        TextButton(panel, command.name, {0.5f, 1}, {0, y}, {260, 56}, "hud/button_blue", Translations::Get(command.term), 22)
            .onClick.Add(debug, command.run);
        y -= 64;
    }
    debug.coinText = Label(panel, "Coins", {0.5f, 0}, {0, 20}, {280, 30}, "", 20, TextMaterials::Plain());
    debug.container = panel;
    // The panel starts hidden; the component holds it as container and can show it from there.
    panel.SetActive(false);
    return debug;
}

}  // namespace PauseMenuPanel
