#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/RandomStream.hpp"
#include "engine/core/Ref.hpp"
#include "career/BikeColor.hpp"

class CameraTargetGroup;
class GameObject;
class GroundLevel;
struct BikeInfo;
struct Prefab;
struct VanityItemBike;
struct VanityItemSpin;
struct VanityItemTrail;

// Turns one racer record into a ready bike in its lane: a copy of the bike template, the player's
// or a bot's own components, the racer's modifiers on its physics, and its name, colour and
// cosmetics. The race controller builds every bike of a race through it before the start.
class ReplayButtonTrack;

class BikeBuilder : public Component {
public:
    // Lanes are stacked up the screen, one deeper each; lane k rides the layer "Lane<k-1>".
    static constexpr Vec3 LANE_OFFSET{0, 192, 1};
    static constexpr int FIRST_LANE = 1;
    static constexpr int LAST_LANE = 5;

    // None: the registered bike template.
    const Prefab* bikeTemplate = nullptr;
    Ref<CameraTargetGroup> targetGroup;
    Ref<GroundLevel> groundLevel;
    // Lane 1 at the start line.
    Vec3 startPosition{};
    // The bot driver rides the player's bike (headless play, demos); it is still the player's bike.
    bool isAutoplay = false;
    // Plays a recorded race back: the player's bike follows these button states and keeps the
    // recorded modifiers instead of the saved upgrades.
    const ReplayButtonTrack* playback = nullptr;

    // The bots' draws are seeded from this, one seed per bike built in order, the player's too
    // (whoever rides it), so one race seed builds the same field again.
    void SeedBots(int raceSeed) { botSeeds.InitState(raceSeed); }

    // `laneIndex` 1..5; a lane outside that is a scene error, logged and clamped.
    GameObject& Build(const std::shared_ptr<BikeInfo>& info, int laneIndex);

    [[nodiscard]] static Vec3 LanePosition(Vec3 start, int laneIndex);
    // Lane 1 is drawn in front: its sprite at 6, its trail and spin effect one step behind.
    [[nodiscard]] static int BikeSortingOrder(int laneIndex) { return 7 - laneIndex; }
    // The suit an opponent in the default slot wears in `laneIndex`: never the player's red.
    [[nodiscard]] static BikeColor OpponentSuit(int laneIndex);
    [[nodiscard]] static int TrailSortingOrder(int laneIndex) { return 6 - laneIndex; }

    void AddPlayerOnlyComponents(GameObject& bike, int botSeed) const;
    static void AddAIOnlyComponents(GameObject& bike, int botSeed);
    static void BuildBike(GameObject& bike, const VanityItemBike* item);
    static void BuildTrail(GameObject& bike, const VanityItemTrail* item, int sortOrder);
    static void BuildSpinEffect(GameObject& bike, const VanityItemSpin* item, int sortOrder);

private:
    RandomStream botSeeds;
};
