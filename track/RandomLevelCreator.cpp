/*
 * Turns a track number into a run of laid pieces, a little each frame. SetUp seeds the draws,
 * fixes the length and picks a sequence; from then on Update compares TerrainCreater's cursor with
 * the leading bike, lays the next entry, the goal or the run-out, and trims the rearmost piece.
 * Nothing is laid until SetUp has filled the sequences and SetBikes has given at least one bike.
 * The draws share one stream, so adding, dropping or reordering one can change everything laid
 * after it.
 */
#include "track/RandomLevelCreator.hpp"

#include <cmath>
#include <limits>

#include "ads/RemoteConfig.hpp"
#include "ads/StaticOnlineParams.hpp"
#include "career/LevelController.hpp"
#include "career/LevelInfo.hpp"
#include "career/SaveSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/core/Wiring.hpp"
#include "base/SimplePool.hpp"
#include "track/FlatTerrain.hpp"
#include "track/RampTerrain.hpp"
#include "track/TerrainCreater.hpp"
#include "track/TerrainType.hpp"

namespace {

constexpr std::string_view OWNER = "RandomLevelCreator";

void AddFlat(RandomLevelCreator::LevelSequence& sequence, int minimum, int maximum) {
    sequence.push_back(std::make_unique<FlatTerrain>(minimum, maximum));
}
void AddRamp(RandomLevelCreator::LevelSequence& sequence, std::string_view type = TerrainType::AnyRamp) {
    sequence.push_back(std::make_unique<RampTerrain>(type));
}

}  // namespace

// Each call makes new entries, which lets SetUp lengthen the flats in place without the extra
// piling up over repeated calls. Bounds are in tiles. A sequence starts over when it runs out, so
// the second, which begins and ends with a flat, lays two flats in a row there.
std::vector<RandomLevelCreator::LevelSequence> RandomLevelCreator::BuildLevelSequences() {
    std::vector<LevelSequence> sequences(4);
    AddFlat(sequences[0], 4, 10);
    AddRamp(sequences[0]);

    AddFlat(sequences[1], 2, 4);
    AddRamp(sequences[1]);
    AddFlat(sequences[1], 2, 4);
    AddRamp(sequences[1]);
    AddFlat(sequences[1], 10, 14);
    AddRamp(sequences[1]);
    AddFlat(sequences[1], 10, 14);

    AddFlat(sequences[2], 8, 18);
    AddRamp(sequences[2]);
    AddFlat(sequences[2], 15, 20);
    AddRamp(sequences[2]);
    AddFlat(sequences[2], 3, 8);
    AddRamp(sequences[2]);
    AddFlat(sequences[2], 1, 2);
    AddRamp(sequences[2], TerrainType::Ramp25);

    AddFlat(sequences[3], 8, 18);
    AddRamp(sequences[3]);
    AddFlat(sequences[3], 1, 2);
    AddRamp(sequences[3]);
    AddFlat(sequences[3], 1, 2);
    AddRamp(sequences[3]);
    AddFlat(sequences[3], 4, 6);
    AddRamp(sequences[3]);
    return sequences;
}

void RandomLevelCreator::Start() {
    if (isSetUp) return;
    LevelController* championship = LevelController::Instance();
    // Without a championship the sequences stay empty, and Update then returns early.
    if (!championship) return;
    SetUp(championship->GetCurrentLevel(), SaveSystem::Instance().GetState().BIKE_UPGRADE_LEVEL,
          LevelController::Data().extraFlatTerrainPerCC);
}

void RandomLevelCreator::SetUp(const LevelInfo& level, int upgradeLevel, float extraFlatTerrainPerCC) {
    isSetUp = true;
    rewardSpawned = false;
    // The rate is kept with the layout, so a later change of the remote configuration does not
    // alter this track's rolls. A rate set beforehand wins over the remote one.
    basis = {level.index, level.trackMinLength, level.trackMaxLength, upgradeLevel,
             rewardBoxRate.value_or(RemoteConfig::Instance().OnlineParametersInt(StaticOnlineParams::ShowRewardBoxRates))};
    layoutDraws.InitState(level.index);
    trackLength = layoutDraws.Range(level.trackMinLength, level.trackMaxLength);
    levelSequences = BuildLevelSequences();
    // Rounded down to whole tiles: 0.4 per level at upgrade level 4 is 1.6, so 1 is passed to each
    // flat entry.
    const int extraFlatTerrain = static_cast<int>(std::floor(extraFlatTerrainPerCC * static_cast<float>(upgradeLevel)));
    for (LevelSequence& sequence : levelSequences) {
        for (auto& entry : sequence) {
            if (entry->GetTerrainType() == TerrainType::Flat) static_cast<FlatTerrain&>(*entry).AddToMinAndMax(extraFlatTerrain);
        }
    }
    currentSequence = layoutDraws.Range(0, static_cast<int>(levelSequences.size()));
    index = 0;
}

void RandomLevelCreator::AddFollowedBike(GameObject& bike) { followedBikes.emplace_back(bike); }

void RandomLevelCreator::SetBikes(std::vector<Ref<GameObject>> raceBikes) { bikes = std::move(raceBikes); }

// Takes a draw from the layout's stream, so an additional call from elsewhere would shift the rest
// of the track.
bool RandomLevelCreator::RandomShowRewardbox() {
    return basis.rewardBoxRate >= layoutDraws.Range(0, 100);
}

float RandomLevelCreator::CamWidth() const {
    const Camera* camera = cam.Get();
    // With a camera the result is half the view's height plus twice its width: an orthographic
    // size of 500 at aspect 2 gives 500 + 2 * 2000 = 4500.
    if (!camera) return 0;
    // The view's width in world units; at the reference zoom (one unit a pixel) it is the pixel width.
    return camera->orthographicSize + 2 * (2 * camera->orthographicSize * camera->Aspect());
}

void RandomLevelCreator::Update() {
    TerrainCreater* terrain = Wiring::Required(terrainCreater, OWNER, "terrainCreater");
    if (!terrain || bikes.empty() || levelSequences.empty()) return;
    float leaderX = -std::numeric_limits<float>::infinity();
    float lastBikeX = std::numeric_limits<float>::infinity();
    // Followed bikes count for both the front and the rear, but cannot start the laying alone,
    // since an empty race list has already returned. Bikes that no longer exist are skipped.
    for (const auto* list : {&bikes, &followedBikes}) {
        for (const Ref<GameObject>& bike : *list) {
            if (const GameObject* object = bike.Get()) {
                const float x = object->GetTransform().Position().x;
                leaderX = std::max(leaderX, x);
                lastBikeX = std::min(lastBikeX, x);
            }
        }
    }
    if (leaderX == -std::numeric_limits<float>::infinity()) return;
    const float camWidth = CamWidth();
    const float length = static_cast<float>(trackLength);

    // Lays at most one entry a frame. The cursor is read again below because this call may have
    // carried it past the length.
    if (terrain->NextPosition().x < length && terrain->NextPosition().x < leaderX + camWidth) LayNextEntry();

    // The goal follows the piece that reached the length at once, so it stands at the same place
    // whatever the view's width and wherever the leader was in this frame.
    if (terrain->NextPosition().x >= length && !goalSpawned) {
        terrain->SpawnFlatTerrain(GOAL_RUN_UP_TILES);
        terrain->SpawnGoal();
        goalSpawned = true;
    }

    // Once the goal stands the cursor is beyond the length, so plain flats keep coming for as long
    // as the leader advances.
    if (terrain->NextPosition().x > length && terrain->NextPosition().x < leaderX + camWidth) {
        terrain->SpawnFlatTerrain(RUN_OUT_TILES);
    }

    // The list is ordered by end position, so the first entry is the one furthest behind.
    std::vector<PlacedTrackPiece>& placed = terrain->GetTrackPosDict();
    // The entry is erased even when its object is already gone; otherwise it would stay at the
    // front and block all further trimming.
    if (!placed.empty() && placed.front().endX < lastBikeX - camWidth) {
        if (GameObject* piece = placed.front().piece.Get()) SimplePool::Despawn(*piece);
        placed.erase(placed.begin());
    }

}

void RandomLevelCreator::LayNextEntry() {
    TerrainCreater& terrain = *terrainCreater;
    const LevelSequence& sequence = levelSequences[static_cast<size_t>(currentSequence)];
    const ITerrainData& entry = *sequence[static_cast<size_t>(index)];
    const std::string_view type = entry.GetTerrainType();
    if (type == TerrainType::AnyRamp) {
        // Once the box is laid the roll is skipped, and the share is drawn only after a won roll,
        // so the order of these conditions is part of the layout. With a length of 10000 and a
        // drawn share of 0.5 the box needs the cursor beyond 5000; before that an ordinary ramp is
        // laid and the next ramp entry rolls afresh.
        if (rewardSpawned || !RandomShowRewardbox()) {
            terrain.SpawnRamp(-1, layoutDraws);
        } else if (const float share = layoutDraws.Range(REWARD_EARLIEST_SHARE, REWARD_LATEST_SHARE);
                   terrain.NextPosition().x > share * static_cast<float>(trackLength)) {
            rewardSpawned = true;
            terrain.SpawnRewardBox();
        } else {
            terrain.SpawnRamp(-1, layoutDraws);
        }
    } else if (type == TerrainType::Flat) {
        // The cast rests on the type string alone, as in SetUp: an entry that reports FLAT has to
        // be a FlatTerrain.
        const auto& flat = static_cast<const FlatTerrain&>(entry);
        terrain.SpawnFlatTerrain(layoutDraws.Range(flat.minimum, flat.maximum));
    }
    // Moves on after entries that lay nothing too, such as RAMP25; otherwise the sequence would
    // stick there.
    index = (index + 1) % static_cast<int>(sequence.size());
}
