/*
 * Builds small canvases out of panels and sends taps, drags, typing and confirm keys through them,
 * to check which element is hit and which handler reacts. The hit tests ask EventSystem::Raycast
 * directly; the others go through the fixture's pointer helpers or events.Process and then read
 * counters kept by Probe objects or listeners. Those counters are never reset, so the expected
 * numbers in a test add up from its first press. Panels are given by centre and size, and the
 * points used below depend on that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "support/UiFixture.hpp"

namespace {

// Counts the pointer events a handler gets.
class Probe : public Component, public PointerHandler {
public:
    int downs = 0, ups = 0, clicks = 0;
    bool TakesPresses() const override { return true; }
    void OnPointerDown(const PointerEvent&) override { ++downs; }
    void OnPointerUp(const PointerEvent&) override { ++ups; }
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

}  // namespace

TEST_F(UiTest, TheTopmostElementThatTakesPointerEventsIsHit) {
    GameObject& back = MakePanel(canvasObject, "back", {200, 200}, {200, 200});
    GameObject& front = MakePanel(canvasObject, "front", {250, 250}, {200, 200});
    GameObject& glass = MakePanel(canvasObject, "glass", {250, 250}, {50, 50});
    // back spans 100 to 300 on both axes and front 150 to 350, so 260, 260 lies in both and 280,
    // 120 only in back. glass covers the middle of front and is made later, so it would win at
    // 250, 250 if it were a raycast target.
    glass.GetComponent<Image>()->raycastTarget = false;
    // Children are placed from their parent's bottom-left corner.
    MakePanel(back, "child of back", {30, 30}, {40, 40});
    GameObject& passThrough = MakePanel(canvasObject, "pass-through group", {400, 400}, {60, 60});
    passThrough.AddComponent<CanvasGroup>().blocksRaycasts = false;
    GameObject& hidden = MakePanel(canvasObject, "hidden", {550, 550}, {60, 60});
    hidden.SetActive(false);
    GameObject& maskObject = MakePanel(canvasObject, "mask", {700, 200}, {100, 100});
    maskObject.AddComponent<Mask>();
    // The mask spans x 650 to 750 and its child, centred at 650 + 100 = 750, spans 650 to 850.
    // Both 690 and 780 are therefore on the child, and only the mask's edge at 750 tells the two
    // cases apart.
    MakePanel(maskObject, "overflowing child", {100, 50}, {200, 40});

    struct Case {
        const char* name;
        Vec2 point;
        GameObject* expected;
    };
    const Case cases[] = {
        {"later sibling over earlier", {260, 260}, &front},
        {"a non-target image lets the pointer through", {250, 250}, &front},
        {"only the back panel there", {280, 120}, &back},
        {"a child over its parent", {130, 130}, &back.Child(0)},
        {"a group that lets events through", {400, 400}, nullptr},
        {"an inactive element", {550, 550}, nullptr},
        {"a masked child inside the mask", {690, 200}, &maskObject.Child(0)},
        {"a masked child outside the mask", {780, 200}, nullptr},
        {"nothing there", {1000, 600}, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventSystem::Raycast(Screen(c.point)), c.expected) << c.name;
    }
}

TEST_F(UiTest, ACanvasWithAHigherSortingOrderIsHitFirst) {
    // Both panels cover the same square, so the order of the canvases alone decides.
    GameObject& low = MakePanel(canvasObject, "low", {300, 300}, {100, 100});
    GameObject& topCanvas = MakeCanvas("Top", 5);
    GameObject& high = MakePanel(topCanvas, "high", {300, 300}, {100, 100});
    EXPECT_EQ(EventSystem::Raycast(Screen({300, 300})), &high);
    topCanvas.SetActive(false);
    EXPECT_EQ(EventSystem::Raycast(Screen({300, 300})), &low);
}

TEST_F(UiTest, AClickNeedsThePressAndTheReleaseOnTheSameHandler) {
    GameObject& a = MakePanel(canvasObject, "a", {200, 200}, {100, 100});
    auto& probeA = a.AddComponent<Probe>();
    // The label is centred at 150 + 50 = 200, right where the taps land, and has no handler of its
    // own, so each press on a has to travel up from it.
    GameObject& label = MakePanel(a, "label", {50, 50}, {40, 40});
    label.AddComponent<Text>("label");
    GameObject& b = MakePanel(canvasObject, "b", {500, 200}, {100, 100});
    auto& probeB = b.AddComponent<Probe>();

    Tap({200, 200});
    EXPECT_EQ(probeA.clicks, 1);
    Tap({200, 200});
    EXPECT_EQ(probeA.clicks, 2) << "a press on the label bubbles up to the handler above it";

    Press({200, 200});
    Release({500, 200});
    EXPECT_EQ(probeA.downs, 3);
    EXPECT_EQ(probeA.ups, 3) << "the pressed handler hears the release wherever it happens";
    EXPECT_EQ(probeA.clicks, 2) << "released elsewhere: no click";
    EXPECT_EQ(probeB.downs + probeB.ups + probeB.clicks, 0);
}

TEST_F(UiTest, ButtonListenersRunOnlyWhileTheButtonIsInteractable) {
    GameObject& object = MakePanel(canvasObject, "button", {200, 200}, {100, 100});
    auto& button = object.AddComponent<Button>();
    int clicks = 0;
    const ListenerId listener = button.onClick.Add([&] { ++clicks; });

    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
    button.interactable = false;
    Tap({200, 200});
    EXPECT_EQ(clicks, 1) << "own flag off";
    // The button's own flag goes back on before the group is switched off, so that only the group
    // can be what stops the next tap.
    button.interactable = true;
    auto& group = canvasObject.AddComponent<CanvasGroup>();
    group.interactable = false;
    Tap({200, 200});
    EXPECT_EQ(clicks, 1) << "a group above it is not interactable";
    group.interactable = true;
    button.onClick.Remove(listener);
    Tap({200, 200});
    EXPECT_EQ(clicks, 1) << "the removed listener is not called";
}

TEST_F(UiTest, DraggingAScrollViewMovesItsContentWithinItsEdgesAndCancelsTheClick) {
    GameObject& view = MakePanel(canvasObject, "view", {300, 300}, {200, 100});
    view.AddComponent<Mask>();
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.vertical = false;
    GameObject& content = view.CreateChild("content");
    auto& contentRect = content.AddComponent<RectTransform>();
    // Anchor and pivot both sit at the left middle, so an x of 0 lines the content's left edge up
    // with the view's. 600 units of content in a view 200 wide leave 400 to travel, and x runs
    // from 0 down to -400.
    contentRect.Place({0, 0.5f}, {0, 0}, {600, 100}, {0, 0.5f});
    scroll.content = contentRect;
    GameObject& item = MakePanel(content, "item", {100, 50}, {80, 80});
    auto& itemProbe = item.AddComponent<Probe>();
    // Laid out by hand, because the test steps no frame before it reads the position and presses.
    canvasObject.GetComponent<Canvas>()->Layout();

    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().x, 0) << "content starts at its left end";
    Press({300, 300});
    MoveTo({260, 300});
    MoveTo({200, 300});
    // The item, first centred at x 300, is carried along with the content and ends centred on the
    // release point at 200.
    Release({200, 300});
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition.x, -100);
    EXPECT_NEAR(scroll.NormalizedPosition().x, 0.25f, 1e-5f) << "100 of the 400 units the content can travel";
    EXPECT_EQ(itemProbe.downs, 1);
    EXPECT_EQ(itemProbe.clicks, 0) << "a drag is not a click";

    Press({300, 300});
    // From -100 this drag of 600 would put the content at 500; it is held at 0.
    MoveTo({900, 300});
    Release({900, 300});
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().x, 0) << "dragging past the start stops at the start";

    scroll.SetNormalizedPosition({1, 0});
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition.x, -400);
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().x, 1);
}

TEST_F(UiTest, ATextFieldTakesTypingUntilEnterOrAPressElsewhere) {
    GameObject& fieldObject = MakePanel(canvasObject, "field", {300, 300}, {300, 60});
    auto& field = fieldObject.AddComponent<InputField>();
    field.characterLimit = 5;
    GameObject& shown = fieldObject.CreateChild("shown");
    shown.AddComponent<RectTransform>().Stretch();
    field.textComponent = shown.AddComponent<Text>();
    std::vector<std::string> ended;
    std::vector<std::string> changes;
    field.onEndEdit.Add([&](const std::string& text) { ended.push_back(text); });
    field.onValueChanged.Add([&](const std::string& text) { changes.push_back(text); });
    MakePanel(canvasObject, "elsewhere", {900, 300}, {100, 100});

    field.ApplyTyping("ignored", false);
    EXPECT_EQ(field.text, "") << "typing without focus does nothing";
    Tap({300, 300});
    ASSERT_TRUE(field.IsFocused());
    field.ApplyTyping("Zoë", false);
    // Zoë takes 3 of the 5 characters, which leaves room for two of these three. In UTF-8 ë is two
    // bytes and each of the others three, so a limit or a backspace counted in bytes could cut a
    // character apart.
    field.ApplyTyping("摩托车", false);
    EXPECT_EQ(field.text, "Zoë摩托") << "the limit counts characters and never splits one";
    field.ApplyTyping("\b", false);
    EXPECT_EQ(field.text, "Zoë摩") << "backspace takes off one whole character";
    field.ApplyTyping("", true);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Zoë摩"});
    // Two typings and the backspace. Neither the text refused without focus nor Enter with no text
    // counts as a change.
    EXPECT_EQ(changes.size(), 3u);

    Tap({300, 300});
    ASSERT_TRUE(field.IsFocused());
    Tap({900, 300});
    EXPECT_FALSE(field.IsFocused()) << "a press elsewhere ends the editing";
    EXPECT_EQ(ended.size(), 2u);
}

// Keyboard and gamepad players confirm popups with Enter, Space or A: the frontmost submit button
// takes it once it has been on screen for a moment (Space and A, the race's button, a longer one),
// and nothing else does.
TEST_F(UiTest, AConfirmationClicksTheFrontmostSubmitButtonOnceItHasBeenShownAMoment) {
    // Listeners keep a pointer to their Made, so each one lives on the heap and is hooked up only
    // after make has returned it; a Made held by value and then moved would leave the pointer
    // dangling.
    struct Made {
        Button& button;
        int clicks = 0;
    };
    const auto make = [&](GameObject& parent, const std::string& name, bool isSubmit) {
        GameObject& object = MakePanel(parent, name, {640, 360}, {200, 80});
        auto& button = object.AddComponent<Button>();
        button.isSubmit = isSubmit;
        return std::make_unique<Made>(Made{button});
    };
    GameObject& popupCanvas = MakeCanvas("Popup", 10);
    auto behind = make(canvasObject, "behind", true);
    auto plain = make(popupCanvas, "plain", false);
    auto front = make(popupCanvas, "front", true);
    for (Made* made : {behind.get(), plain.get(), front.get()}) made->button.onClick.Add([made] { ++made->clicks; });
    enum class By { Enter, Space, GamepadA };
    const auto confirm = [&](By by) {
        // Every confirmation gets an input frame of its own and goes to the event system without a
        // StepFrames, so several can be tried after the same time on screen.
        input.BeginNextFrame();
        if (by == By::GamepadA) {
            input.wasGamepadAPressed = true;
        } else {
            const Key key = by == By::Enter ? Key::Enter : Key::Space;
            input.PressKey(key);
            input.ReleaseKey(key);
        }
        events.Process(input);
    };

    StepFrames(1);
    confirm(By::Space);
    EXPECT_EQ(front->clicks, 0) << "just shown: the press was meant for something else";
    confirm(By::Enter);
    EXPECT_EQ(front->clicks, 0) << "Enter the moment it shows is the second press of a double press";
    EXPECT_EQ(behind->clicks, 0) << "and a popup that waits keeps the press from the screen behind";
    // The cast drops the fraction of a frame, and the extra frame takes the popup past the delay.
    // The submit delay has to be longer than this, as Space and A must still be refused here.
    StepFrames(static_cast<int>(Button::CONFIRM_KEY_DELAY_SECONDS / FRAME) + 1);
    confirm(By::Space);
    confirm(By::GamepadA);
    EXPECT_EQ(front->clicks, 0) << "the race's own button waits longer";
    confirm(By::Enter);
    EXPECT_EQ(front->clicks, 1) << "Enter is pressed for the screen: taken as soon as the popup is seen";
    StepFrames(static_cast<int>(Button::SUBMIT_DELAY_SECONDS / FRAME) + 1);
    for (By by : {By::Enter, By::Space, By::GamepadA}) confirm(by);
    EXPECT_EQ(front->clicks, 4);
    EXPECT_EQ(behind->clicks, 0) << "a canvas behind waits its turn";
    EXPECT_EQ(plain->clicks, 0) << "only submit buttons take a confirmation";

    front->button.interactable = false;
    // plain is in the popup too but is no submit button, so the press passes both and reaches the
    // canvas behind.
    confirm(By::Enter);
    EXPECT_EQ(behind->clicks, 1) << "a button that cannot be pressed passes it on";
    front->button.interactable = true;
    popupCanvas.SetActive(false);
    confirm(By::GamepadA);
    EXPECT_EQ(behind->clicks, 2) << "a hidden popup takes nothing";

    // Enter while typing in a field ends the typing, not the screen.
    GameObject& fieldObject = MakePanel(canvasObject, "field", {300, 600}, {300, 60});
    fieldObject.AddComponent<InputField>();
    StepFrames(1);
    Tap({300, 600});
    // The popup is still hidden, so behind would be the next to take these; its count staying at 2
    // shows that neither press got through.
    confirm(By::Enter);
    confirm(By::Space);
    EXPECT_EQ(behind->clicks, 2);
}
