/*
 * Fills a popup, opens it and keeps the caller's callback until the player chooses. Watch runs
 * that callback after closing, while Close just drops it. The isOpen flag keeps opening and
 * closing from running twice.
 */
#include "screens/VideoQuestion.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"
#include "base/AndroidBackButton.hpp"
#include "screens/PopupPattern.hpp"

namespace {

constexpr std::string_view OWNER = "VideoQuestion";

Event<>* BackButton() {
    AndroidBackButton* button = AndroidBackButton::Instance();
    return button ? &button->OnAndroidBackbutton : nullptr;
}

}  // namespace

void VideoQuestion::Ask(const Sprite& picture, const std::string& title, const std::string& body,
                        std::function<void()> onWatch) {
    if (Image* shown = Wiring::Required(preview, OWNER, "preview")) {
        shown->sprite = picture;
        shown->color = Color::White();
    }
    if (Text* text = Wiring::Required(titleText, OWNER, "titleText")) text->text = title;
    if (Text* text = Wiring::Required(bodyText, OWNER, "bodyText")) text->text = body;
    watch = std::move(onWatch);
    // Asking again while open swaps the picture, texts and callback, but does not replay the
    // opening or raise onShown a second time.
    if (isOpen) return;
    isOpen = true;
    if (Event<>* back = BackButton()) {
        // Removing first keeps a single back-key handler.
        back->Remove(*this, &VideoQuestion::Close);
        back->Add(*this, &VideoQuestion::Close);
    }
    PopupPattern::Open(Object(), boxTransition, overlayTransition);
    onShown();
}

void VideoQuestion::Watch() {
    // Taken before the close, which forgets it.
    std::function<void()> start = std::move(watch);
    // Closed before the callback runs, so a callback that asks a new question does not have it
    // closed straight away.
    Close();
    if (start) start();
}

void VideoQuestion::Close() {
    watch = nullptr;
    if (!isOpen) return;
    isOpen = false;
    if (Event<>* back = BackButton()) back->Remove(*this, &VideoQuestion::Close);
    Ref<VideoQuestion> self(this);
    // The condition is false if the question was opened again or destroyed while the closing was
    // under way.
    PopupPattern::Close(Object(), boxTransition, overlayTransition, [self] { return self && !self->isOpen; });
    onClosed();
}

void VideoQuestion::OnDestroy() {
    if (Event<>* back = BackButton()) back->Remove(*this, &VideoQuestion::Close);
}
