/*
 * Opens and closes a one-message popup, tying the back button and the pausing of sound effects to
 * its state. `isOpen` guards both directions, so Show and Close can be repeated without
 * subscribing or raising events twice.
 */
#include "screens/MessagePopup.hpp"

#include "audio/SoundManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"
#include "base/AndroidBackButton.hpp"
#include "screens/PopupPattern.hpp"

namespace {

constexpr std::string_view OWNER = "MessagePopup";

Event<>* BackButton() {
    AndroidBackButton* button = AndroidBackButton::Instance();
    return button ? &button->OnAndroidBackbutton : nullptr;
}

}  // namespace

void MessagePopup::OnEnable() {
    if (pausesEffects) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PauseSFX();
    }
}

void MessagePopup::OnDestroy() {
    // The button may outlive a popup destroyed while open.
    if (Event<>* back = BackButton()) back->Remove(*this, &MessagePopup::Close);
}

void MessagePopup::Show(const std::string& mes) {
    if (Text* text = Wiring::Required(messageText, OWNER, "messageText")) text->text = mes;
    // An open popup only has its text replaced.
    if (isOpen) return;
    isOpen = true;
    if (Event<>* back = BackButton()) back->Add(*this, &MessagePopup::Close);
    // Still closing: it comes back without being enabled again.
    if (Object().ActiveSelf()) OnEnable();
    PopupPattern::Open(Object(), boxTransition, overlayTransition);
    onShown();
}

void MessagePopup::Show(const std::string& title, const std::string& mes) {
    if (Text* text = Wiring::Required(titleText, OWNER, "titleText")) text->text = title;
    Show(mes);
}

void MessagePopup::Close() {
    if (!isOpen) return;
    isOpen = false;
    if (Event<>* back = BackButton()) back->Remove(*this, &MessagePopup::Close);
    Ref<MessagePopup> self(this);
    // The condition turns false if Show reopens the popup during the closing, or if the popup is
    // destroyed, which is why `isOpen` is cleared first.
    PopupPattern::Close(Object(), boxTransition, overlayTransition, [self] { return self && !self->isOpen; });
    if (pausesEffects) {
        if (SoundManager* sound = SoundManager::Instance()) sound->ResumeSFX();
    }
    onClosed();
}
