#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

class Image;
class Text;
class UITransitions;

// Asks before a rewarded video starts: a picture of what the video gives, a line that says it,
// and Watch or Not now. Only Watch starts the video; Not now and the back button close it.
class VideoQuestion : public Component {
public:
    Ref<UITransitions> boxTransition;
    Ref<UITransitions> overlayTransition;
    Ref<Image> preview;
    Ref<Text> titleText;
    Ref<Text> bodyText;

    // Raised when the question opens and when it starts closing.
    Event<> onShown;
    Event<> onClosed;

    void Ask(const Sprite& picture, const std::string& title, const std::string& body, std::function<void()> onWatch);
    void Watch();
    void Close();
    void OnDestroy() override;

    [[nodiscard]] bool IsOpen() const { return isOpen; }

private:
    std::function<void()> watch;
    bool isOpen = false;
};
