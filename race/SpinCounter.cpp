/*
 * Shows a growing, fading text beside the bike each time SpinChecker raises onSpin. Start finds
 * the checker, makes the text object unless one was assigned, and subscribes; ShowSpins then
 * reuses that one object for every turn. Three tweens drive its position, scale and colour, and
 * the end of the fade switches it off.
 */
#include "race/SpinCounter.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "race/SpinChecker.hpp"
#include "base/TextMaterials.hpp"

void SpinCounter::Start() {
    if (!spinChecker) spinChecker = Object().GetComponent<SpinChecker>();
    if (!spinCounterObject) {
        GameObject& counter = Object().CreateChild("SpinCounter");
        auto& text = counter.AddComponent<TextRenderer>();
        text.style.pixelSize = static_cast<int>(TEXT_PIXELS);
        text.style.material = TextMaterials::BlackOutline();
        // It grows to five times its size as it flies off.
        text.largestScale = 5;
        // Its digits come from one strip of glyphs, made before the race starts.
        text.preparedTexts = {"x 1"};
        spinCounterObject = counter;
        spinCounterText = text;
        counter.SetActive(false);
    }
    if (SpinChecker* checker = spinChecker.Get()) checker->onSpin.Add(*this, &SpinCounter::ShowSpins);
}

void SpinCounter::OnDestroy() {
    if (SpinChecker* checker = spinChecker.Get()) checker->onSpin.Remove(*this, &SpinCounter::ShowSpins);
    // The tweens sit on the counter object, not on this component, so they are cancelled here by
    // hand.
    if (GameObject* counter = spinCounterObject.Get()) Tweens::CancelAll(*counter);
}

// Falls back to 0 when the bike has no "Sprite" child or that child has no renderer.
int SpinCounter::BikeSortingOrder() const {
    if (const GameObject* sprite = Object().FindChild("Sprite")) {
        if (const auto* renderer = sprite->GetComponent<SpriteRenderer>()) return renderer->sortingOrder;
    }
    return 0;
}

void SpinCounter::ShowSpins(int spins) {
    GameObject* counter = spinCounterObject.Get();
    if (!counter) return;
    counter->SetActive(true);
    if (TextRenderer* text = spinCounterText.Get()) {
        text->text = "x " + std::to_string(spins);
        // Read at every turn, so a drawing order given to the bike after Start is followed.
        text->sortingOrder = BikeSortingOrder();
    }
    // Every turn throws the counter a little differently up and ahead.
    const float reach = throwDraws.Range(200.f, 400.f);
    Ref<GameObject> target(counter);
    Ref<TextRenderer> label = spinCounterText;
    // One draw serves both axes: 300 ends at (300, 300), so the distance varies but not the
    // direction.
    Tweens::Vector(*counter, "spinCounterObjectPos", {0, 0, 0}, {reach, reach, 0}, POP_SECONDS, Ease::QuartOut,
                   [target](Vec3 v) { if (target) target->GetTransform().localPosition = v; });
    // The final scale of 5 matches largestScale in Start; change the two together.
    Tweens::Vector(*counter, "spinCounterObjectScale", {2, 2, 0}, {5, 5, 0}, GROW_SECONDS, Ease::QuadInOut,
                   [target](Vec3 v) { if (target) target->GetTransform().localScale = v; });
    // The fade is the longest of the three at 1.75 s, so switching the object off at its end cuts
    // neither the throw nor the growth short.
    Tweens::Colour(*counter, "CountdownTweenTextAlpha", Color::White(), Color::White().WithAlpha(0), FADE_SECONDS,
                   Ease::QuartInOut, [label](Color c) { if (label) label->style.color = c; })
        .OnComplete([target] { if (target) target->SetActive(false); });
}
