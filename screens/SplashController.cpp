/*
 * Sets up the opening screen: frame rate, music and the start button, then the logo, bar and font
 * that suit the player's language. The scene's own logo and bar stay as they are unless the
 * Chinese logo or font is called for, so Start switches objects only in those cases. After that
 * the class just answers calls, one loading the next scene and one opening the policy popup.
 */
#include "screens/SplashController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/FrameRate.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/Button.hpp"
#include "engine/core/Wiring.hpp"
#include "base/FontManager.hpp"
#include "screens/MessagePopup.hpp"
#include "base/SceneChanger.hpp"
#include "base/ScreenSounds.hpp"

namespace {

constexpr std::string_view OWNER = "SplashController";

void SetActive(const Ref<GameObject>& object, std::string_view field, bool isActive) {
    if (GameObject* target = Wiring::Required(object, OWNER, field)) target->SetActive(isActive);
}

}  // namespace

bool SplashController::ShowsChineseLogo() {
    const Language language = SystemLanguage::Get();
    return language == Language::Chinese || language == Language::ChineseSimplified;
}

bool SplashController::UsesChineseFont() { return FontManager::IsUserCNFont(); }

void SplashController::Start() {
    FrameRate::SetTarget(60);
    // MenuMusic() hands back a callable; the second pair of parentheses runs it.
    ScreenSounds::MenuMusic()();
    if (Button* start = Wiring::Required(startBtn, OWNER, "startBtn")) start->onClick.Add(*this, &SplashController::GoToCupSelect);
    if (ShowsChineseLogo()) {
        SetActive(logo_cn, "logo_cn", true);
        SetActive(logo_en, "logo_en", false);
    }
    // The analytics bridge has no desktop counterpart; a desktop is never an iPad, so the phone
    // placement of the policy button stays.
    if (UsesChineseFont()) {
        SetActive(barBg, "barBg", false);
        SetActive(barBg_cn, "barBg_cn", true);
    }
    if (FontManager* fonts = FontManager::Instance()) fonts->ChangeCNFont();
}

void SplashController::GoToCupSelect() {
    ScreenSounds::MenuClick()();
    if (SceneChanger* changer = SceneChanger::Instance()) changer->LoadSceneAsync("LevelSelect", true);
}

void SplashController::OnPolicyBtn() {
    if (MessagePopup* page = Wiring::Required(policyPage, OWNER, "policyPage")) page->Show(Translations::Get("PRIVACY_TITLE"), Translations::Get("PRIVACY_BODY"));
}
