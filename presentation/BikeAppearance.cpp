/*
 * Keeps a tinted paint sprite matched to the bike's current frame, and places the racer's name and
 * arrow around it. LateUpdate does both on each pass, reading the bike sprite's texture, flips,
 * opacity and flash, so changes made there carry over by themselves. Paint layers are cached by
 * frame name, and PrepareFrames can fill that cache ahead of the race. Whether the arrow is active
 * decides if the markers are drawn as the player's.
 */
#include "presentation/BikeAppearance.hpp"

#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/ScenePreparation.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/core/Wiring.hpp"
#include "presentation/SpriteAnimator.hpp"
#include "race/BikePhysics.hpp"

namespace {

constexpr std::string_view OWNER = "BikeAppearance";

}  // namespace

Color BikeAppearance::SlotColour(BikeColor slot) {
    switch (slot) {
        case BikeColor::BLUE: return {0.16f, 0.47f, 0.96f, 1};
        case BikeColor::PURPLE: return {0.58f, 0.26f, 0.86f, 1};
        case BikeColor::ORANGE: return {1.f, 0.55f, 0.1f, 1};
        case BikeColor::GREEN: return {0.2f, 0.76f, 0.3f, 1};
        case BikeColor::YELLOW: return {1.f, 0.84f, 0.12f, 1};
        case BikeColor::PLAYER_RED: return {0.93f, 0.17f, 0.2f, 1};
    }
    // Reached only by a value that none of the cases names.
    return Color::White();
}

void BikeAppearance::Start() {
    Sprite();
}

// Found once and then kept; while the child is missing this returns null and looks again on the
// next call.
SpriteRenderer* BikeAppearance::Sprite() {
    if (!spriteRenderer) {
        if (GameObject* child = Object().FindChild("Sprite")) spriteRenderer = child->GetComponent<SpriteRenderer>();
    }
    return spriteRenderer.Get();
}

// Creates the layer as a child of the bike sprite, so it moves, turns and scales with it. Null
// only when there is no bike sprite to hang it on.
SpriteRenderer* BikeAppearance::Paint() {
    if (paintRenderer) return paintRenderer.Get();
    SpriteRenderer* bike = Sprite();
    if (!bike) return nullptr;
    paintRenderer = &bike->Object().CreateChild("Paint").AddComponent<SpriteRenderer>();
    paintRenderer->sortingOrder = bike->sortingOrder;
    // Drawn just in front of the bike at the same draw order.
    paintRenderer->GetTransform().localPosition = {0, 0, -0.01f};
    return paintRenderer.Get();
}

::Sprite& BikeAppearance::PaintLayer(const std::string& frameName) {
    // "bikes/x" is looked up as is and loaded as "bikes/x_paint". A layer that turns out missing
    // is cached too, so it is not tried again. The returned reference stays valid as the map
    // grows, since std::map does not move its entries.
    auto found = paintLayers.find(frameName);
    if (found == paintLayers.end()) {
        found = paintLayers.emplace(frameName, ::Sprite::Load(frameName + std::string(PAINT_SUFFIX))).first;
    }
    return found->second;
}

void BikeAppearance::PrepareFrames() {
    SpriteRenderer* bike = Sprite();
    const auto* animator = bike ? bike->Object().GetComponent<SpriteAnimator>() : nullptr;
    if (!animator) return;
    std::vector<::Sprite> frames;
    for (const SpriteAnimation& animation : animator->animations) {
        for (const ::Sprite& frame : animation.sprites) {
            // Frames without a usable texture have no name to find a paint layer by.
            if (!frame.IsValid() || frame.texture->IsMissing()) continue;
            frames.push_back(frame);
            frames.push_back(PaintLayer(frame.texture->Name()));
        }
    }
    // The suit's colour and the landing flash are drawn with the frames' silhouettes.
    static constexpr TextureVariant FLASHED[] = {TextureVariant::Silhouette};
    ScenePreparation::PrepareSprites(frames, FLASHED);
}

void BikeAppearance::LateUpdate() {
    PlaceMarkers();
    SpriteRenderer* bike = Sprite();
    SpriteRenderer* paint = bike ? Paint() : nullptr;
    if (!paint) return;
    // Holding the shared pointer keeps the old texture alive, so a new one cannot turn up at the
    // same address and pass for the same frame.
    if (bike->sprite.texture != paintedFrame) {
        paintedFrame = bike->sprite.texture;
        // Cleared first, so a frame without a layer does not keep the previous frame's suit.
        paint->sprite = {};
        // Frames without a paint layer (a garage picture, a stand-in) simply show no slot colour.
        if (paintedFrame && !paintedFrame->IsMissing()) {
            ::Sprite& layer = PaintLayer(paintedFrame->Name());
            // The layer takes the frame's pivot, or the suit would sit beside the rider instead of
            // on it.
            layer.pivot = bike->sprite.pivot;
            if (layer.IsValid() && !layer.texture->IsMissing()) paint->sprite = layer;
        }
    }
    // Copied on each pass, as these can change while the texture stays the same.
    paint->flipX = bike->flipX;
    paint->flipY = bike->flipY;
    paint->opacity = bike->opacity;
    // The bike's own flash (landing, spin glow) lies over the suit too.
    const Color slot = SlotColour(color).WithAlpha(PAINT_STRENGTH);
    const Color flash = bike->color;
    // The flash's alpha sets how far the paint goes towards it. A white flash at 0.5 over the blue
    // slot gives (0.58, 0.735, 0.98) with alpha 0.91; at 1 the slot's colour is gone.
    paint->color = flash.a > 0 ? Math::Lerp(slot, flash.WithAlpha(1), flash.a) : slot;
}

// The paint has to share the bike's order, or another bike could be drawn between the two. The
// order is kept for PlaceMarkers, which puts the markers of other racers around it.
void BikeAppearance::SetSortingOrder(int order) {
    bikeOrder = order;
    if (SpriteRenderer* bike = Sprite()) bike->sortingOrder = order;
    if (SpriteRenderer* paint = Paint()) paint->sortingOrder = order;
    PlaceMarkers();
}

void BikeAppearance::PlaceMarkers() {
    SpriteRenderer* marker = Wiring::Required(arrow, OWNER, "arrow");
    const bool isPlayer = marker && marker->Object().ActiveSelf();
    // For a bike at order 5 without an arrow, the marker goes to 4 and the name stays at 5; the
    // player's both go to 40.
    if (marker) marker->sortingOrder = isPlayer ? MARKER_SORTING_ORDER : bikeOrder - 1;
    TextRenderer* label = Wiring::Required(nameField, OWNER, "nameField");
    if (!label) return;
    label->sortingOrder = isPlayer ? MARKER_SORTING_ORDER : bikeOrder;
    label->style.color = isPlayer ? PLAYER_NAME_COLOUR : Color::White();
    // Only on flat ground do the lanes keep apart: on a ramp or in the air a name would lie over
    // another lane's bike.
    const BikePhysics* physics = Object().GetComponent<BikePhysics>();
    // A bike without physics always shows its name. The limit of 0.02 radians is a little over one
    // degree.
    const bool isShown = !physics || (physics->IsGrounded() && std::fabs(physics->GetTerrainAngle()) < FLAT_GROUND_RADIANS);
    if (label->Object().ActiveSelf() != isShown) label->Object().SetActive(isShown);
}

void BikeAppearance::SetName(const std::string& racerName) {
    if (TextRenderer* label = Wiring::Required(nameField, OWNER, "nameField")) label->text = racerName;
}

void BikeAppearance::ShowArrow(bool isShown) {
    if (SpriteRenderer* marker = Wiring::Required(arrow, OWNER, "arrow")) marker->Object().SetActive(isShown);
    TextRenderer* label = Wiring::Required(nameField, OWNER, "nameField");
    // `isNameMoved` makes repeated calls harmless: showing twice moves the name 72 back once, and
    // hiding returns it to where it was. Order and colour follow at the next PlaceMarkers.
    if (!label || isShown == isNameMoved) return;
    label->GetTransform().localPosition.x += isShown ? -ARROW_ROOM : ARROW_ROOM;
    isNameMoved = isShown;
}
