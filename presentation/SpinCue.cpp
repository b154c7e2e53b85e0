#include "presentation/SpinCue.hpp"

#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextRenderer.hpp"
#include "race/BikePhysics.hpp"
#include "race/IsPlayer.hpp"
#include "race/SpinChecker.hpp"
#include "base/PlayerSettings.hpp"
#include "base/TextMaterials.hpp"

namespace {

constexpr Color COUNT_COLOUR{1, 0.85f, 0.25f, 1};
constexpr Color LET_GO_COLOUR{0.55f, 1, 0.75f, 1};
// Behind the bike and ahead of it, in its own lane: above it lies the next lane's bike.
constexpr Vec3 COUNT_OFFSET{-120, 70, 0};
constexpr Vec3 LET_GO_OFFSET{165, 10, 0};
// How much larger than its size the "let go" cue pulses.
constexpr float LET_GO_PULSE = 0.15f;

// Acts only on a change, so SetActive is not called every frame, and skips a part that does not
// exist.
void Show(Component* part, bool isShown) {
    if (part && part->Object().ActiveSelf() != isShown) part->Object().SetActive(isShown);
}

}  // namespace

GameObject& SpinCue::MakeChild(const char* name) {
    GameObject& child = Object().CreateChild(name);
    // Hidden from the start, so nothing flashes up before Update has decided what to show.
    child.SetActive(false);
    return child;
}

void SpinCue::Start() {
    // A bot's flips need no teaching.
    if (!Object().GetComponent<IsPlayer>()) {
        SetEnabled(false);
        return;
    }
    bike = Object().GetComponent<BikePhysics>();
    spins = Object().GetComponent<SpinChecker>();
    if (GameObject* sprite = Object().FindChild("Sprite")) bikeSprite = sprite->GetComponent<SpriteRenderer>();

    auto makeRing = [this](const char* name, const char* art) -> SpriteRenderer& {
        GameObject& child = MakeChild(name);
        auto& renderer = child.AddComponent<SpriteRenderer>(Sprite::Load(art));
        const Vec2 drawn = renderer.sprite.Size();
        const float scale = drawn.x > 0 ? RING_SIZE / drawn.x : 1.f;
        child.GetTransform().localScale = {scale, scale, 1};
        return renderer;
    };
    ring = makeRing("SpinRing", "fx/spin_ring");
    letGoRing = makeRing("LetGoRing", "fx/let_go_ring");

    auto makeLabel = [this](const char* name, Vec3 offset, float pixels, Color colour) -> TextRenderer& {
        GameObject& child = MakeChild(name);
        child.GetTransform().localPosition = offset;
        auto& text = child.AddComponent<TextRenderer>();
        text.pivot = {offset.x < 0 ? 1.f : 0.f, 0.5f};
        text.style.pixelSize = static_cast<int>(pixels);
        text.style.material = TextMaterials::BlackOutline();
        text.style.color = colour;
        // Beside the ring in the bike's own lane, with room to grow for a reader's larger text.
        PlayerSettings::FollowTextScale(text);
        return text;
    };
    count = makeLabel("TurnCount", COUNT_OFFSET, COUNT_PIXELS, COUNT_COLOUR);
    letGo = makeLabel("LetGo", LET_GO_OFFSET, LET_GO_PIXELS, LET_GO_COLOUR);
    letGo->text = Translations::Get("LET_GO");
    // It pulses up to 1.15 times its size.
    letGo->largestScale = 1 + LET_GO_PULSE;
    // The turn count's digits come from one strip of glyphs, made before the race starts.
    count->preparedTexts = {"x 1"};
}

void SpinCue::Update() {
    const BikePhysics* physics = bike.Get();
    const SpinChecker* checker = spins.Get();
    if (!physics || !checker) return;
    const float dt = GetTime().deltaTime;
    clock += dt;
    const bool isAirborne = !physics->IsGrounded() && !physics->IsCrashed();
    const bool isLetGo = isAirborne && checker->IsLetGoCueShown();
    const bool isSpinning = isAirborne && physics->IsSpinning();
    Show(ring.Get(), isSpinning && !isLetGo);
    Show(letGoRing.Get(), isLetGo);
    Show(letGo.Get(), isLetGo);
    Show(count.Get(), isAirborne && checker->Spins() > 0);

    // Behind the bike, above the lane behind it; the labels over every bike.
    const int order = bikeSprite ? bikeSprite->sortingOrder : 0;
    const float pulse = 0.5f + 0.5f * std::sin(clock * PULSE_PER_SECOND * Math::TWO_PI / 3);
    ringAngle += RING_TURN_DEGREES_PER_SECOND * dt;
    for (SpriteRenderer* shown : {ring.Get(), letGoRing.Get()}) {
        if (!shown) continue;
        shown->sortingOrder = order - 1;
        shown->opacity = 0.7f + 0.3f * pulse;
        shown->GetTransform().SetRotationDegrees(ringAngle);
    }
    if (TextRenderer* label = count.Get()) {
        label->text = "x " + std::to_string(checker->Spins());
        label->sortingOrder = order + 2;
    }
    if (TextRenderer* label = letGo.Get()) {
        label->sortingOrder = order + 2;
        const float grow = 1 + LET_GO_PULSE * pulse;
        label->GetTransform().localScale = {grow, grow, 1};
    }
}

// These queries read the child's own active flag as the last Update left it, and return false
// while the part has not been made.
bool SpinCue::IsRingShown() const { return ring && ring->Object().ActiveSelf(); }
bool SpinCue::IsLetGoShown() const { return letGo && letGo->Object().ActiveSelf(); }
bool SpinCue::IsCountShown() const { return count && count->Object().ActiveSelf(); }
