/*
 * Checks how a recorded race is stored and read back: the button as lengths of equal states, the
 * whole replay as text, and the same text in a file. SampleReplay supplies one valid replay, which
 * the tests write and read again, or spoil first to provoke a refusal. Reading yields either a
 * replay or an error text, and the tests compare that text because a refusal has to give the right
 * reason.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "race/Replay.hpp"
#include "support/TempFolder.hpp"

namespace {

// Asks step by step and may go past the recorded end, which shows what the track answers there.
std::vector<bool> Pressed(const ReplayButtonTrack& track, uint64_t steps) {
    std::vector<bool> states;
    for (uint64_t step = 0; step < steps; ++step) states.push_back(track.IsHeldAt(step));
    return states;
}

TEST(ReplayButtonTrackTest, KeepsRunsOfEqualStatesAndReadsReleasedPastTheEnd) {
    ReplayButtonTrack track;
    // Runs alternate, beginning with released: two steps up, three held, one up gives 2, 3, 1.
    for (const bool held : {false, false, true, true, true, false}) track.Append(held);
    EXPECT_EQ(track.Runs(), (std::vector<uint32_t>{2, 3, 1}));
    EXPECT_EQ(Pressed(track, 8), (std::vector<bool>{false, false, true, true, true, false, false, false}));
    // Read out of order, as a second playback does.
    EXPECT_TRUE(track.IsHeldAt(4));
    EXPECT_FALSE(track.IsHeldAt(0));
    // Drops the released run at the end, so 6 steps become 5. No answer changes, since steps past
    // the end read as released anyway.
    track.TrimReleasedEnd();
    EXPECT_EQ(track.Runs(), (std::vector<uint32_t>{2, 3}));
    EXPECT_EQ(track.Steps(), 5u);

    ReplayButtonTrack held;
    // A run's place tells its state, released at even and held at odd places, so a track that
    // begins held needs a run of 0 in front. An empty run anywhere else is refused, and the runs
    // already stored stay as they were.
    for (const bool state : {true, false}) held.Append(state);
    EXPECT_EQ(held.Runs(), (std::vector<uint32_t>{0, 1, 1})) << "a race that starts held has an empty first run";
    EXPECT_EQ(Pressed(held, 2), (std::vector<bool>{true, false}));
    EXPECT_FALSE(held.SetRuns({0, 2, 0, 1})) << "an empty run after the first";
    EXPECT_EQ(held.Runs(), (std::vector<uint32_t>{0, 1, 1}));
}

Replay SampleReplay() {
    Replay replay;
    replay.gameVersion = FLIPWHEEL_VERSION;
    replay.track = 3;
    replay.levelType = LevelType::FINALS;
    replay.trackMinLength = 40000;
    replay.trackMaxLength = 52000;
    replay.engineClass = 2;
    replay.rewardBoxRate = 50;
    replay.seed = -123456789;
    ReplayRacer player;
    // Quotes and letters outside ASCII have to survive both the escaping and the encoding.
    player.name = "Zoë \"fast\" 快";
    player.isPlayer = true;
    player.color = BikeColor::PLAYER_RED;
    player.modifiers.maxSpeedModifier = 0.7459970712661743f;
    // Just above 1 in float precision; written with too few digits it would read back as exactly
    // 1.
    player.modifiers.boostTimeModifier = 1.0000001f;
    player.bike = "Dustrunner";
    ReplayRacer bot;
    bot.name = "Orrin Vale";
    bot.color = BikeColor::GREEN;
    // In order: let-go error steps, plan window in degrees, handicap, spinning, and the least and
    // greatest cue reaction steps.
    bot.rider = {5, 12.5f, 3, false, 4, 9};
    replay.racers = {player, bot};
    for (const bool held : {false, true, true, false, true}) replay.button.Append(held);
    // Equal times share place 1, so a tie has to be stored as it stands and not renumbered.
    replay.results = {{1, "Orrin Vale", 47.805934696663485, false}, {1, player.name, 47.805934696663485, true}};
    return replay;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackExactly) {
    const Replay written = SampleReplay();
    const ReplayReadResult read = ReadReplay(WriteReplay(written));
    ASSERT_TRUE(read.replay) << read.error;
    const Replay& replay = *read.replay;
    EXPECT_EQ(replay.gameVersion, written.gameVersion);
    EXPECT_EQ(replay.track, 3);
    EXPECT_EQ(replay.levelType, LevelType::FINALS);
    EXPECT_EQ(replay.trackMinLength, 40000);
    EXPECT_EQ(replay.trackMaxLength, 52000);
    EXPECT_EQ(replay.engineClass, 2);
    EXPECT_EQ(replay.rewardBoxRate, 50);
    EXPECT_EQ(replay.seed, -123456789);
    ASSERT_EQ(replay.racers.size(), 2u);
    EXPECT_EQ(replay.racers[0].name, written.racers[0].name);
    EXPECT_TRUE(replay.racers[0].isPlayer);
    EXPECT_FALSE(replay.racers[1].isPlayer);
    EXPECT_EQ(replay.racers[0].color, BikeColor::PLAYER_RED);
    EXPECT_EQ(replay.racers[1].color, BikeColor::GREEN);
    // To the bit: the race is built from them again.
    EXPECT_EQ(replay.racers[0].modifiers.maxSpeedModifier, 0.7459970712661743f);
    EXPECT_EQ(replay.racers[0].modifiers.boostTimeModifier, 1.0000001f);
    EXPECT_EQ(replay.racers[0].bike, "Dustrunner");
    const RiderStyle& rider = replay.racers[1].rider;
    EXPECT_EQ(rider.letGoErrorSteps, 5);
    EXPECT_EQ(rider.planWindowDegrees, 12.5f);
    EXPECT_EQ(rider.handicap, 3);
    EXPECT_FALSE(rider.isSpinning);
    EXPECT_EQ(rider.cueReactionMinSteps, 4);
    EXPECT_EQ(rider.cueReactionMaxSteps, 9);
    EXPECT_EQ(replay.button.Runs(), (std::vector<uint32_t>{1, 2, 1, 1}));
    EXPECT_EQ(replay.results, written.results);
    EXPECT_EQ(replay.PlayerTime(), 47.805934696663485);
}

// Every way a file can be no replay of this game: refused with the reason, never misread.
TEST(ReplayFileTest, RefusesWhatItCannotPlayWithTheReason) {
    const std::string good = WriteReplay(SampleReplay());
    auto withFormat = [&](int format) {
        std::string text = good;
        // The ten characters replaced are the quoted key, the colon and the digit 1. The refusal
        // must name the format and not call the text damaged, although it was edited after
        // writing.
        text.replace(text.find("\"format\":1"), 10, "\"format\":" + std::to_string(format));
        return text;
    };
    // WriteReplay writes these broken replays without objection, so it is the reader that has to
    // turn them down.
    Replay noPlayer = SampleReplay();
    noPlayer.racers[0].isPlayer = false;
    Replay zeroModifier = SampleReplay();
    zeroModifier.racers[1].modifiers.accModifier = 0;
    Replay sixRacers = SampleReplay();
    sixRacers.racers.resize(6, sixRacers.racers[1]);
    Replay controlName = SampleReplay();
    controlName.racers[1].name = "Orrin\nVale";
    std::string corrupt = good;
    // The search text is 8 characters long, so this hits the first digit after the minus:
    // -123456789 becomes -723456789. The result is still valid JSON with a plausible seed, so
    // parsing alone would not notice.
    corrupt[corrupt.find("\"seed\":-") + 8] = '7';
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // The oversized text is nothing but spaces and so no JSON either; its expected reason shows
    // that the size is checked before parsing.
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() / 2), "is cut short or is not JSON"},
        {"empty", "", "is cut short or is not JSON"},
        {"a byte changed", corrupt, "is damaged"},
        {"not an object", "[1, 2]", "is no replay"},
        {"a newer format", withFormat(2), "newer version of the game (replay format 2"},
        {"no format", "{\"game\":\"0.1.0\"}", "has no \"format\""},
        {"too large", std::string(Replay::MAX_FILE_BYTES + 1, ' '), "too large"},
        {"no player first", WriteReplay(noPlayer), "player first"},
        {"a modifier of 0", WriteReplay(zeroModifier), "modifiers"},
        {"six racers", WriteReplay(sixRacers), "\"racers\""},
        {"a line break in a name", WriteReplay(controlName), "control characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplayReadResult read = ReadReplay(c.text);
        EXPECT_FALSE(read.replay);
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
    // The text is intact, but the second argument stands for another game version, and the error
    // has to name the version that recorded the race.
    const ReplayReadResult otherVersion = ReadReplay(good, "9.9.9");
    EXPECT_FALSE(otherVersion.replay);
    EXPECT_NE(otherVersion.error.find(std::string("was recorded by flipwheel ") + FLIPWHEEL_VERSION), std::string::npos)
        << otherVersion.error;
}

TEST(ReplayFileTest, AFileThatCannotBeUsedIsNamedWithTheReason) {
    TempFolder temp;
    const std::string missing = (temp / "nowhere.json").string();
    ReplayReadResult read = LoadReplayFile(missing);
    EXPECT_FALSE(read.replay);
    // Searching backwards from position 0 can match only at the very start, so the message must
    // begin with the path.
    EXPECT_EQ(read.error.rfind(missing + ": ", 0), 0u) << read.error;

    const std::string large = (temp / "large.json").string();
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // loaded.
    std::ofstream(large) << std::string(Replay::MAX_FILE_BYTES + 10, ' ');
    read = LoadReplayFile(large);
    EXPECT_EQ(read.error.rfind(large + ": ", 0), 0u) << read.error;
    EXPECT_NE(read.error.find("too large"), std::string::npos) << read.error;

    const std::string good = (temp / "good.json").string();
    std::ofstream(good) << WriteReplay(SampleReplay());
    // Shows that a sound file in the same folder does load, so the refusals above come from the
    // files themselves.
    read = LoadReplayFile(good);
    EXPECT_TRUE(read.replay) << read.error;
}

}  // namespace
