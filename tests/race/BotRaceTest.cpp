#include <cstdio>

#include <gtest/gtest.h>

#include "support/BotRace.hpp"

namespace {

// The authored ride and the bot together: over many seeds the bots land cleanly and keep going.
TEST(BotRaceTest, BotsLandMostJumpsCleanlyAndNeverGetStuck) {
    const BikeTuning tuning = AuthoredTuning();
    BotRace::Stats total;
    for (int seed = 1; seed <= 20; ++seed) {
        BotRace race(seed, tuning);
        race.Run(60);
        EXPECT_EQ(race.stats.stuckBikes, 0) << "seed " << seed;
        total.landings += race.stats.landings;
        total.cleanLandings += race.stats.cleanLandings;
        total.crashes += race.stats.crashes;
    }
    const double cleanRate = static_cast<double>(total.cleanLandings) / total.landings;
    std::printf("bots: %d landings, %.1f%% within %.0f degrees, %d crashes\n", total.landings, 100 * cleanRate,
                TestTuning().cleanLandingDegrees, total.crashes);
    EXPECT_GT(total.landings, 20 * BotRace::BIKES * 10) << "every bot jumps all along the course";
    EXPECT_GE(cleanRate, 0.8);
}

// A weaker bot is slower, not clumsier: at every strength the career gives, from a 50 CC field on
// track 1 to a 350 CC one, the bots land cleanly and hardly ever crash.
TEST(BotRaceTest, BotsRaceCleanlyAtEveryCareerStrength) {
    const BikeTuning tuning = AuthoredTuning();
    for (const float strength : {0.64f, 0.74f, 0.94f, 1.14f}) {
        BotRace::Stats total;
        for (int seed = 1; seed <= 5; ++seed) {
            BotRace race(seed, tuning, strength);
            race.Run(60);
            EXPECT_EQ(race.stats.stuckBikes, 0) << "strength " << strength << ", seed " << seed;
            total.landings += race.stats.landings;
            total.cleanLandings += race.stats.cleanLandings;
            total.crashes += race.stats.crashes;
        }
        ASSERT_GT(total.landings, 0);
        EXPECT_GE(static_cast<double>(total.cleanLandings) / total.landings, 0.85) << "strength " << strength;
        // Five minutes of racing per seed over five bikes: at most one crash per two minutes.
        EXPECT_LE(total.crashes, 5 * BotRace::BIKES / 2) << "strength " << strength;
    }
}

}  // namespace
