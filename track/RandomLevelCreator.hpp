#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/RandomStream.hpp"
#include "engine/core/Ref.hpp"
#include "track/ITerrainData.hpp"

class Camera;
class GameObject;
class TerrainCreater;
struct LevelInfo;

// Decides the race's next piece from one of four hand-made sequences and the track length, keeps
// the track laid a look-ahead beyond the leader and trims it behind the last bike. Its draws come
// from a stream of its own seeded with the track number, so the same track always gets the same
// length, sequence and pieces, whatever else draws while it is laid and however long the frames.
class RandomLevelCreator : public Component {
public:
    using LevelSequence = std::vector<std::unique_ptr<ITerrainData>>;

    static constexpr int RUN_OUT_TILES = 9;
    static constexpr int GOAL_RUN_UP_TILES = 15;
    static constexpr float REWARD_EARLIEST_SHARE = 0.2f;
    static constexpr float REWARD_LATEST_SHARE = 0.8f;

    // What the layout was drawn from, for a recording of the race to lay the same track again.
    struct Basis {
        int track = 0;
        int minLength = 0;
        int maxLength = 0;
        int upgradeLevel = 0;
        // The reward box's chance in percent; read from the remote configuration at set-up.
        int rewardBoxRate = 0;
    };

    Ref<Camera> cam;
    Ref<TerrainCreater> terrainCreater;
    // Set before SetUp to lay a recorded race's track; otherwise the remote configuration's.
    std::optional<int> rewardBoxRate;

    // Reads the current track from the championship, unless SetUp ran already.
    void Start() override;
    // Seeds the layout's stream with the track's number, then draws the length and the sequence.
    void SetUp(const LevelInfo& level, int upgradeLevel, float extraFlatTerrainPerCC);
    void Update() override;

    void SetBikes(std::vector<Ref<GameObject>> raceBikes);
    // A bike outside the race that needs ground under it all the same (the ghost): the track is laid
    // ahead of it and kept behind it too.
    void AddFollowedBike(GameObject& bike);
    // One roll of the remote reward-box chance.
    [[nodiscard]] bool RandomShowRewardbox();

    [[nodiscard]] static std::vector<LevelSequence> BuildLevelSequences();

    [[nodiscard]] int TrackLength() const { return trackLength; }
    [[nodiscard]] const Basis& LayoutBasis() const { return basis; }
    [[nodiscard]] int CurrentSequence() const { return currentSequence; }
    [[nodiscard]] int Index() const { return index; }
    [[nodiscard]] const std::vector<LevelSequence>& LevelSequences() const { return levelSequences; }
    [[nodiscard]] bool IsGoalSpawned() const { return goalSpawned; }
    [[nodiscard]] bool IsRewardSpawned() const { return rewardSpawned; }
    // The look-ahead and trim distance this frame.
    [[nodiscard]] float CamWidth() const;

private:
    void LayNextEntry();

    RandomStream layoutDraws;
    Basis basis;
    int trackLength = 0;
    std::vector<LevelSequence> levelSequences;
    int currentSequence = 0;
    int index = 0;
    std::vector<Ref<GameObject>> bikes;
    std::vector<Ref<GameObject>> followedBikes;
    bool goalSpawned = false;
    bool rewardSpawned = false;
    bool isSetUp = false;
};
