#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "career/BikeColor.hpp"

class SpriteRenderer;
class TextRenderer;

// How a racer's bike looks beyond its cosmetic frames: the racer's colour slot on the rider's suit,
// the draw order, the name label and the player's arrow.
//
// The colour slot is a second sprite over the bike: every bike frame "bikes/x" has a layer
// "bikes/x_paint" with only the suit in light greys, and this mixes the slot's colour over it
// (the renderer's colour is a flash overlay), so one set of frames serves every slot.
class BikeAppearance : public Component {
public:
    static constexpr std::string_view PAINT_SUFFIX = "_paint";
    // How much of the slot's colour covers the greys: the rest keeps the suit's shading.
    static constexpr float PAINT_STRENGTH = 0.82f;
    // The player's arrow and name are drawn over every bike, so the player is never lost in a pack.
    static constexpr int MARKER_SORTING_ORDER = 40;
    static constexpr float FLAT_GROUND_RADIANS = 0.02f;
    // The player's name moves this far further back to make room for the arrow.
    static constexpr float ARROW_ROOM = 72;
    static constexpr Color PLAYER_NAME_COLOUR{1, 0.36f, 0.33f, 1};

    BikeColor color = BikeColor::BLUE;
    // The bike sprite; the one on this object's "Sprite" child when unset.
    Ref<SpriteRenderer> spriteRenderer;
    Ref<TextRenderer> nameField;
    Ref<SpriteRenderer> arrow;
    // The paint layer, a child of the bike sprite made on first use.
    Ref<SpriteRenderer> paintRenderer;

    [[nodiscard]] static Color SlotColour(BikeColor slot);

    void Start() override;
    void LateUpdate() override;
    [[nodiscard]] bool OnlyServesTheEye() const override { return true; }

    void SetColor(BikeColor slot) { color = slot; }
    void SetSortingOrder(int order);
    void SetName(const std::string& racerName);
    void ShowArrow(bool isShown);
    // Hands the window every frame of the bike's animations and their paint layers, plain and
    // flashed, so that a jump or a landing flash mid-race loads nothing.
    void PrepareFrames();

private:
    SpriteRenderer* Sprite();
    void PlaceMarkers();
    SpriteRenderer* Paint();
    // The paint layer of a bike frame, loaded the first time the frame shows.
    ::Sprite& PaintLayer(const std::string& frameName);

    // The frame the paint layer was matched to, so a new frame's layer is looked up only once.
    std::shared_ptr<Texture> paintedFrame;
    // Kept for the bike's life: its frames take turns many times a second, and a layer let go
    // between them would be read from its file again each time.
    std::map<std::string, ::Sprite, std::less<>> paintLayers;
    int bikeOrder = 0;
    bool isNameMoved = false;
};
