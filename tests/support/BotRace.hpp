#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "race/BikePhysics.hpp"
#include "race/CleanLanding.hpp"
#include "TestBikes.hpp"
#include "TestTrack.hpp"

// Five bots racing headless over a course of flats and the three ramp shapes, one bike per lane,
// with the landings and progress of each bike noted for the checks of the bot and the tuning.
class BotRace {
public:
    static constexpr int BIKES = 5;
    static constexpr float FRAME_SECONDS = 1.f / 60.f;
    // A bike that gains less than this in any such window is stuck.
    static constexpr float STUCK_WINDOW_SECONDS = 5;
    static constexpr float STUCK_DISTANCE = 1000;

    struct Stats {
        int landings = 0;
        int cleanLandings = 0;
        int crashes = 0;
        int stuckBikes = 0;
        float slowestDistance = 0;
    };

    // `strength` is every bot's upgrade modifier, as the career hands opponents one value for all stats.
    explicit BotRace(int seed, const BikeTuning& tuning, float strength = 1) {
        world->time.fixedDeltaTime = tuning.fixedStepSeconds;
        Random::InitState(seed);
        track.Flat(8);
        for (int lane = 1; lane <= BIKES; ++lane) {
            GameObject& bike = MakeBike(*world, lane, 0, tuning);
            // Seeded as the bike assembly seeds a race's bots, so each race seed rides differently.
            AddBot(bike).SeedDraws(Random::NextSeed());
            auto& physics = *bike.GetComponent<BikePhysics>();
            physics.SetBikeData(std::make_shared<BikeUpgradeData>(BikeUpgradeData{1, strength, strength, strength, strength, strength, strength}));
            // Airborne touch-downs only: a bike that rolls on level ground raises nothing.
            physics.onLanding.Add([this, &physics](float, float deltaAngle, float) {
                ++stats.landings;
                if (CleanLanding::IsClean(deltaAngle, physics.tuning)) ++stats.cleanLandings;
            });
            physics.onCrash.Add([this](bool, int) { ++stats.crashes; });
            bikes.emplace_back(bike);
        }
        Extend();
    }

    // The course repeats flats and ramps, laid from the pool ahead of the leader and handed back
    // behind the last bike, as the real track is, so only its near part exists.
    static constexpr float LOOK_AHEAD = 4000;
    static constexpr float KEEP_BEHIND = 1500;

    void Extend() {
        float leader = 0;
        float last = 0;
        for (size_t i = 0; i < bikes.size(); ++i) {
            const float x = bikes[i]->GetTransform().Position().x;
            leader = i == 0 ? x : std::max(leader, x);
            last = i == 0 ? x : std::min(last, x);
        }
        while (track.CursorX() < leader + LOOK_AHEAD) {
            switch (nextPiece++ % 8) {
                case 0: track.Ramp(SMALL_RAMP); break;
                case 1: track.Flat(6); break;
                case 2: track.Ramp(MEDIUM_RAMP); break;
                case 3: track.Flat(8); break;
                case 4: track.Ramp(BIG_RAMP); break;
                case 5: track.Flat(9); break;
                case 6: track.Ramp(SMALL_RAMP); break;
                default: track.Flat(4); break;
            }
        }
        track.TrimBehind(last - KEEP_BEHIND);
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / FRAME_SECONDS));
        const int window = static_cast<int>(std::lround(STUCK_WINDOW_SECONDS / FRAME_SECONDS));
        std::vector<float> windowStart(bikes.size(), 0.f);
        std::vector<bool> isStuck(bikes.size(), false);
        for (int frame = 1; frame <= frames; ++frame) {
            world->Step(FRAME_SECONDS);
            Extend();
            if (frame % window != 0) continue;
            for (size_t i = 0; i < bikes.size(); ++i) {
                const float x = bikes[i]->GetTransform().Position().x;
                if (x - windowStart[i] < STUCK_DISTANCE) isStuck[i] = true;
                windowStart[i] = x;
            }
        }
        stats.stuckBikes = static_cast<int>(std::count(isStuck.begin(), isStuck.end(), true));
        stats.slowestDistance = bikes.front()->GetTransform().Position().x;
        for (const Ref<GameObject>& bike : bikes) {
            stats.slowestDistance = std::min(stats.slowestDistance, bike->GetTransform().Position().x);
        }
    }

    std::unique_ptr<World> world = std::make_unique<World>();
    TestTrack track{*world, -3 * TestTrack::TILE_WIDTH, true};
    int nextPiece = 1;
    std::vector<Ref<GameObject>> bikes;
    Stats stats;
};
