/*
 * Shows, pages and closes a popup whose `isOpen` flag, not the object's active state, says whether
 * it is up. Opening resets the page, writes the captions, takes the back button and pauses the
 * effects; closing undoes the last two and raises `onClosed`. Every page turn ends in ShowPage,
 * which brings the pages and both arrow buttons in line with `pageindex`.
 */
#include "screens/InfoPopup.hpp"

#include "audio/SoundManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/InputState.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"
#include "base/AndroidBackButton.hpp"
#include "base/PlayerSettings.hpp"
#include "screens/PopupPattern.hpp"

namespace {

constexpr std::string_view OWNER = "InfoPopup";

Event<>* BackButton() {
    AndroidBackButton* button = AndroidBackButton::Instance();
    return button ? &button->OnAndroidBackbutton : nullptr;
}

}  // namespace

void InfoPopup::OnEnable() {
    // Activated directly (the first race does) counts as shown too.
    if (!isOpen) Open();
}

std::string InfoPopup::KeyboardCaption() {
    const std::string own = PlayerSettings::ButtonKey();
    return own.empty() ? Translations::Get("HELP_KEYBOARD") : Translations::Format("HELP_KEYBOARD_OWN", own);
}

std::string InfoPopup::GamepadCaption() {
    // Any negative number means no button of the player's own; 0 is a real binding.
    const int own = PlayerSettings::ButtonGamepad();
    return own < 0 ? Translations::Get("HELP_GAMEPAD") : Translations::Format("HELP_GAMEPAD_OWN", own);
}

void InfoPopup::Open() {
    isOpen = true;
    pageindex = 1;
    // The key may have been changed in the options since the popup was built.
    if (Text* caption = Wiring::Required(keyboardCaption, OWNER, "keyboardCaption")) caption->text = KeyboardCaption();
    if (Text* caption = Wiring::Required(gamepadCaption, OWNER, "gamepadCaption")) caption->text = GamepadCaption();
    ShowPage();
    if (Event<>* back = BackButton()) {
        // Removed first, so opening again cannot leave Close registered twice.
        back->Remove(*this, &InfoPopup::Close);
        back->Add(*this, &InfoPopup::Close);
    }
    if (pausesEffects) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PauseSFX();
    }
}

void InfoPopup::Update() {
    // The object can stay active while its closing transition runs; the arrow keys are dead by
    // then.
    if (!isOpen) return;
    const InputState& input = Input::Current();
    if (input.WasKeyPressed(Key::Left)) OnPreBtn();
    if (input.WasKeyPressed(Key::Right)) OnNextBtn();
}

void InfoPopup::OnDestroy() {
    if (Event<>* back = BackButton()) back->Remove(*this, &InfoPopup::Close);
}

void InfoPopup::Show() {
    if (isOpen) return;
    // Still closing: it comes back without being enabled again.
    if (Object().ActiveSelf()) Open();
    PopupPattern::Open(Object(), boxTransition, overlayTransition);
}

void InfoPopup::Close() {
    if (!isOpen) return;
    // Cleared before the rest, so a second call stops at the guard and the check below reads the
    // popup as closed.
    isOpen = false;
    if (Event<>* back = BackButton()) back->Remove(*this, &InfoPopup::Close);
    Ref<InfoPopup> self(this);
    // Answers true only while the popup exists and is still closed: a Show during the transition
    // sets `isOpen` again and turns it false.
    PopupPattern::Close(Object(), boxTransition, overlayTransition, [self] { return self && !self->isOpen; });
    if (pausesEffects) {
        if (SoundManager* sound = SoundManager::Instance()) sound->ResumeSFX();
    }
    onClosed();
}

void InfoPopup::OnPreBtn() {
    if (pageindex <= 1) return;
    --pageindex;
    ShowPage();
}

void InfoPopup::OnNextBtn() {
    if (pageindex >= PAGE_COUNT) return;
    ++pageindex;
    ShowPage();
}

void InfoPopup::ShowPage() {
    for (const Ref<GameObject>& page : pages) {
        if (GameObject* shown = page.Get()) shown->SetActive(false);
    }
    // `pageindex` is public, so a value outside the range falls back to page 1. Pages count from
    // 1: page 3 is `pages[2]`.
    if (pageindex < 1 || pageindex > PAGE_COUNT) pageindex = 1;
    const auto index = static_cast<size_t>(pageindex - 1);
    if (index < pages.size()) {
        if (GameObject* shown = pages[index].Get()) shown->SetActive(true);
    }
    if (GameObject* previous = Wiring::Required(previousButton, OWNER, "previousButton")) previous->SetActive(pageindex > 1);
    if (GameObject* next = Wiring::Required(nextButton, OWNER, "nextButton")) next->SetActive(pageindex < PAGE_COUNT);
}
