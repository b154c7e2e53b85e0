/*
 * Pairs each bike with a marker and moves the marker along a line in proportion to the bike's x.
 * SetUpMarkers fixes the track length and the pairs; until it has run, UpdatePlacement has nothing
 * to move.
 */
#include "hud/PlacementMarker.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "track/RandomLevelCreator.hpp"

float PlacementMarker::MarkerX(float worldX) const {
    if (trackLength <= 0) return 0;
    // With a line of 200 and a track of 20000, x 5000 gives 50, x -100 gives 0 and x 30000 gives
    // 200.
    return std::clamp(lineLength * worldX / trackLength, 0.f, lineLength);
}

void PlacementMarker::SetUpMarkers(const std::vector<Ref<GameObject>>& bikes, const GameObject* player,
                                   int generatorTrackLength) {
    if (generatorTrackLength < 0) {
        const auto* creator = GetWorld().FindObjectOfType<RandomLevelCreator>();
        generatorTrackLength = creator ? creator->TrackLength() : 0;
    }
    // Set before the early return, so a repeated call can change the length while the existing
    // pairs stay.
    trackLength = static_cast<float>(generatorTrackLength) + RUN_OUT;
    if (!bikeArrows.empty()) return;
    // Hiding all markers first leaves those without a bike hidden: with three bikes and five
    // markers, the last two.
    for (const Ref<GameObject>& marker : markers) {
        if (GameObject* shown = marker.Get()) shown->SetActive(false);
    }
    for (size_t i = 0; i < bikes.size() && i < markers.size(); ++i) {
        GameObject* marker = markers[i].Get();
        GameObject* bike = bikes[i].Get();
        if (!marker || !bike) continue;
        const bool isPlayer = bike == player;
        if (auto* image = marker->GetComponent<Image>()) {
            image->sprite = isPlayer ? playerMarkerSprite : opponentMarkerSprite;
            if (image->sprite.IsValid()) image->SetNativeSize();
        }
        // The player's marker is drawn over the others.
        if (isPlayer) marker->SetAsLastSibling();
        marker->SetActive(true);
        bikeArrows.emplace_back(Ref<GameObject>(bike), Ref<RectTransform>(marker->GetComponent<RectTransform>()));
    }
}

// Each marker keeps the bike it was set up with, so the list passed in is not needed again.
void PlacementMarker::UpdatePlacement(const std::vector<Ref<GameObject>>&, const GameObject*) {
    for (const auto& [bike, rect] : bikeArrows) {
        const GameObject* follows = bike.Get();
        RectTransform* placed = rect.Get();
        // A marker whose bike is gone stays where it last stood.
        if (!follows || !placed) continue;
        placed->anchoredPosition = {MarkerX(follows->GetTransform().Position().x), 0};
    }
}
