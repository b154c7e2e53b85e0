#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

class GameObject;
class RectTransform;

// One marker per bike along the progress line at the top of the screen, from the start to just
// beyond the goal. Set up once; then every frame each marker follows its bike's x.
class PlacementMarker : public Component {
public:
    // The run-out beyond the track's drawn length that the line still covers.
    static constexpr float RUN_OUT = 4500;

    Sprite playerMarkerSprite;
    Sprite opponentMarkerSprite;
    // At least as many as bikes; each has an Image and a RectTransform.
    std::vector<Ref<GameObject>> markers;
    float lineLength = 200;
    float trackLength = 20000;

    // `generatorTrackLength`: the track generator's length, or -1 to read the scene's generator.
    void SetUpMarkers(const std::vector<Ref<GameObject>>& bikes, const GameObject* player, int generatorTrackLength = -1);
    void UpdatePlacement(const std::vector<Ref<GameObject>>& bikes, const GameObject* player);

    // Where a bike at world x sits on the line, clamped to its ends.
    [[nodiscard]] float MarkerX(float worldX) const;
    [[nodiscard]] const std::vector<std::pair<Ref<GameObject>, Ref<RectTransform>>>& BikeArrows() const {
        return bikeArrows;
    }

private:
    std::vector<std::pair<Ref<GameObject>, Ref<RectTransform>>> bikeArrows;
};
