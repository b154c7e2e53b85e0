#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <string>

class Button;
class GameObject;
class MessagePopup;

// The splash of "MainMenu": the logo in the player's script, the start button that leads to the
// championship, and the privacy-policy button with the game's privacy page.
class SplashController : public Component {
public:
    Ref<Button> startBtn;
    Ref<GameObject> logo_en;
    Ref<GameObject> logo_cn;
    Ref<GameObject> policy_btn;
    Ref<GameObject> policy_btn_ipad;
    Ref<GameObject> barBg;
    Ref<GameObject> barBg_cn;
    // The game has no web site: its privacy page is shown in the game.
    Ref<MessagePopup> policyPage;

    void Start() override;
    void GoToCupSelect();
    void OnPolicyBtn();

    // Chinese or Chinese (Simplified): the Chinese logo.
    [[nodiscard]] static bool ShowsChineseLogo();
    // Those and Japanese: the texts switch to the CJK font, on the bar made for it.
    [[nodiscard]] static bool UsesChineseFont();
};
