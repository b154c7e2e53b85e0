#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "track/RandomLevelCreator.hpp"

class GameController;
class GameObject;
struct Prefab;
class Text;
struct Replay;

// The player's best run of this track rides along in the player's lane as a see-through bike, from
// its recorded button, and at the finish the HUD shows how far ahead of it or behind it the player
// came in. It rides only where the best run's track is laid exactly as this race's (the same track,
// engine class and reward box chance in this version of the game), so it is the run as it was.
// Nothing of the race knows it: it is not placed, not followed by the camera and collects nothing.
class GhostRider : public Component {
public:
    // Settings key: 1 (the default) shows the ghost, 0 hides it.
    static constexpr std::string_view SETTING_KEY = "GhostRider";
    static constexpr float OPACITY = 0.45f;

    Ref<GameController> race;
    Ref<RandomLevelCreator> levelCreator;
    // Where lane 1 starts.
    Vec3 startPosition{};
    int sortingOrder = 0;
    // The gap at the finish, hidden until then.
    Ref<Text> gapLabel;

    [[nodiscard]] static bool IsSwitchedOn();
    static void SetSwitchedOn(bool isOn);
    // The best run kept for this track, if it can ride this track as it is laid.
    [[nodiscard]] static std::optional<Replay> BestFor(const RandomLevelCreator::Basis& basis);
    // The text the HUD shows: the player's time against the best run's, to the hundredth.
    [[nodiscard]] static std::string GapText(double playerTime, double bestTime);

    void Start() override;
    void OnDestroy() override;

    [[nodiscard]] GameObject* Bike() const;
    [[nodiscard]] const Replay* BestRun() const { return best.get(); }

private:
    void OnBikeFinished(int placement);
    static const Prefab& GhostPrefab();

    std::shared_ptr<const Replay> best;
    Ref<GameObject> bike;
    bool isSubscribed = false;
};
