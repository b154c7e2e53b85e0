#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "screens/LevelSelectController.hpp"

class Button;
class GameObject;
class Image;
class InfoPopup;
class OptionsPanel;
class MessagePopup;
class UITransitions;

// The popup that stops the game while it is open and holds its settings: sound effects and music
// on or off, the help pages, the reset of all progress (behind a confirmation), the language, and
// the game's pages (privacy, about, licences) and rating. In the race it is the pause menu
// proper: the back button alternates between opening and closing it until the race is over. On
// the map the same menu is the settings panel, and closing it leaves the back button alone.
class PauseMenu : public Component {
public:
    static constexpr std::string_view RACE_SCENE = "Game";
    static constexpr std::string_view MAP_SCENE = "LevelSelect";

    Ref<UITransitions> boxTransition;
    Ref<UITransitions> overlayTransition;
    Ref<Image> soundImage;
    Ref<Image> musicImage;
    Sprite checkmarkSprite;
    Sprite crossSprite;
    // The help popup; may be absent.
    Ref<InfoPopup> infoPop;
    // The comfort settings: volumes and reduced motion.
    Ref<OptionsPanel> optionsPanel;
    // The "are you sure" popup of the reset (without it there is no reset) and the popup the
    // game's pages show in.
    Ref<MessagePopup> resetConfirm;
    Ref<MessagePopup> pagePopup;
    // Enter presses it while nothing is open over the menu.
    Ref<Button> resumeButton;
    // The race HUD's pause button, hidden once the race can no longer be paused.
    Ref<GameObject> pauseButton;

    // Raised when the menu opens and when it starts closing; the map takes its own back-button
    // entry off while the panel is in front.
    Event<> onOpened;
    Event<> onClosing;
    // The race's "leave" button, after the menu has closed.
    Event<> onLeave;

    void OnEnable() override;
    void OnDestroy() override;

    void Show();
    void Close();
    void ToggleSound();
    void ToggleMusic();
    // Asks first: one stray press must not erase a career.
    void ResetProgress();
    void ConfirmReset();
    void OnIntroBtn();
    void OnOptionsBtn();
    void OnRateBtn();
    void OnNoticeusBtn();
    void OnShareBtn();
    void OnLicencesBtn();
    // The next language: every text of the screen is built again in it, the panel open as before.
    void SwitchLanguage();
    void LeaveRace();

    // The race from its countdown on: the back button opens the menu.
    void ArmBackButton();
    // The race is over (finished or crashed): neither the back button nor the pause button pause it.
    void EndPausing();
    // A popup opened over the menu takes the back button; its closing gives it back.
    void HoldBackButton();
    void TakeBackButton();

    // Whether a language switch asked for the panel to open again in the screen built anew; asking
    // clears it.
    [[nodiscard]] static bool TakeReopenRequest();

    [[nodiscard]] bool IsOpen() const { return isOpen; }
    [[nodiscard]] bool CanPause() const { return isArmed && !isOpen; }

private:
    [[nodiscard]] bool IsRaceScene() const;
    void ShowPage(std::string_view titleTerm, std::string_view bodyTerm);
    void SetIcon(const Ref<Image>& image, bool isOn) const;
    [[nodiscard]] bool IconIsOn(const Ref<Image>& image) const;

    bool isOpen = false;
    bool isArmed = false;
};
