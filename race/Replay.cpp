/*
 * Turns a recorded race into one line of JSON and back, and stores the player's button as run
 * lengths. WriteReplay builds the body, hashes its dump and adds the hash as the last member.
 * ReadReplay goes the other way and checks format, game version and hash before it reads the race
 * data. Its Reader helpers keep the first failure as a phrase, so a bad member ends in an error
 * text and no replay, not a half-filled one. LoadReplayFile puts the path before that text, and
 * MakeLevel turns a replay into the level and racers for a race.
 */
#include "race/Replay.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "career/LevelInfo.hpp"
#include "career/VanitySettings.hpp"
#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/JsonValues.hpp"
#include "career/BikeInfo.hpp"

using Json = nlohmann::ordered_json;

// Adds one physics step, so it must be called once per step, in order. A run's state is not stored
// but follows from its index: even is released, odd is held.
void ReplayButtonTrack::Append(bool isHeld) {
    // An even count of runs means the next run is released.
    const bool isLastHeld = runs.size() % 2 == 0;
    if (runs.empty() || isLastHeld != isHeld) {
        // A race that begins with the button down needs an empty released run first, or the held
        // run would land on index 0 and read as released. Held, held, released gives {0, 1}, then
        // {0, 2}, then {0, 2, 1}.
        if (runs.empty() && isHeld) runs.push_back(0);
        runs.push_back(1);
    } else {
        ++runs.back();
    }
    ++steps;
}

// Walks the runs from where the last call stopped, so playback step by step does not add them up
// from the start each time. With runs {3, 2}, step 4 passes the first run (4 >= 3), stops in the
// second (4 < 5) and reads as held, because index 1 is odd.
bool ReplayButtonTrack::IsHeldAt(uint64_t step) const {
    // This bound also ensures that the walk below ends inside a run: a step below the total lies
    // in one of them.
    if (step >= steps) return false;
    // The cursor only moves forward, so a step before its run starts the search over from the
    // first run.
    if (cursorRun >= runs.size() || step < cursorStart) {
        cursorRun = 0;
        cursorStart = 0;
    }
    while (cursorRun < runs.size() && step >= cursorStart + runs[cursorRun]) {
        cursorStart += runs[cursorRun];
        ++cursorRun;
    }
    return cursorRun % 2 == 1;
}

// An odd count of runs means the last one is released. {30, 12, 8} with 50 steps becomes {30, 12}
// with 42, and steps 42 to 49 still read as released through the bound in IsHeldAt.
void ReplayButtonTrack::TrimReleasedEnd() {
    if (runs.size() % 2 == 0) return;
    steps -= runs.back();
    runs.pop_back();
    // The cursor may stand on the run just removed, so it goes back to the start.
    cursorRun = 0;
    cursorStart = 0;
}

// The check comes before the first assignment, which is what leaves the track unchanged on a
// refusal. An empty run in the middle, as in {4, 0, 3}, would split one released stretch of 7
// steps in two.
bool ReplayButtonTrack::SetRuns(std::vector<uint32_t> lengths) {
    for (size_t i = 1; i < lengths.size(); ++i) {
        if (lengths[i] == 0) return false;
    }
    runs = std::move(lengths);
    steps = 0;
    for (const uint32_t run : runs) steps += run;
    cursorRun = 0;
    cursorStart = 0;
    return true;
}

// Takes the first result marked as the player's. Empty when the results hold none, which
// ReplayStore::Keep takes as no run to compare.
std::optional<double> Replay::PlayerTime() const {
    for (const ReplayResult& result : results) {
        if (result.isPlayer) return result.time;
    }
    return std::nullopt;
}

// Each call builds new BikeInfo and BikeUpgradeData objects from copies of the racers' values, so
// what a race changes in them does not reach the replay. The order of `racers` is kept; ReadReplay
// has made sure that the player comes first.
LevelInfo Replay::MakeLevel() const {
    LevelInfo level;
    level.index = track;
    level.levelType = levelType;
    level.trackMinLength = trackMinLength;
    level.trackMaxLength = trackMaxLength;
    const auto& catalogue = VanitySettings::Instance().LoadBikes(false);
    for (const ReplayRacer& racer : racers) {
        auto info = std::make_shared<BikeInfo>(std::make_shared<BikeUpgradeData>(racer.modifiers));
        info->name = racer.name;
        info->isPlayer = racer.isPlayer;
        info->color = racer.color;
        info->rider = racer.rider;
        // Catalogue entries may be null, hence the test before the name is read. When no name
        // matches, the vanity bike is left as BikeInfo sets it up.
        const auto found = std::find_if(catalogue.begin(), catalogue.end(),
                                        [&](const auto& bike) { return bike && bike->name == racer.bike; });
        if (found != catalogue.end()) info->vanity.bike = *found;
        level.raceInfoList.push_back(std::move(info));
    }
    return level;
}

namespace {

// The largest values ReadReplay accepts, themselves included. They bound what a file can ask for
// and are not the game's own limits.
constexpr int MAX_TRACK = 1'000'000;
constexpr int MAX_TRACK_LENGTH = 100'000'000;
constexpr int MAX_ENGINE_CLASS = 1000;
constexpr float MAX_MODIFIER = 1000;

// The order of these seven values is part of the file layout: they are stored without names, and
// ReadRacer puts them back by position. Change both together.
std::array<float, 7> ModifierList(const BikeUpgradeData& data) {
    return {data.wrongDegreePenaltyModifier, data.maxSpeedModifier, data.accModifier, data.spinAccelerationModifier,
            data.spinMaxVelocity, data.boostSpeedModifier, data.boostTimeModifier};
}

// FNV-1a, 64 bits, as 16 hex digits: a changed byte anywhere in the body changes it.
std::string Check(std::string_view body) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : body) {
        // Without the cast, bytes above 0x7f would be sign-extended where char is signed, and the
        // same text would hash differently from one platform to another.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return fmt::format("{:016x}", hash);
}

// Builds everything but "check". The ordered JSON type keeps members in the order they are added,
// and again after parsing, so the reader can dump the same text and get the same hash. The level
// type is not written, because reading derives it from the track number.
Json Body(const Replay& replay) {
    Json body;
    body["format"] = Replay::FORMAT;
    body["game"] = replay.gameVersion;
    body["track"] = replay.track;
    body["trackLength"] = {replay.trackMinLength, replay.trackMaxLength};
    body["engineClass"] = replay.engineClass;
    body["rewardBoxRate"] = replay.rewardBoxRate;
    body["seed"] = replay.seed;
    Json racers = Json::array();
    for (const ReplayRacer& racer : replay.racers) {
        Json entry;
        entry["name"] = racer.name;
        // Written only when true; Reader::Bool takes a missing member as false.
        if (racer.isPlayer) entry["player"] = true;
        entry["color"] = static_cast<int>(racer.color);
        entry["modifiers"] = ModifierList(racer.modifiers);
        entry["bike"] = racer.bike;
        const RiderStyle& rider = racer.rider;
        entry["rider"] = {{"letGoError", rider.letGoErrorSteps}, {"planWindow", rider.planWindowDegrees},
                          {"handicap", rider.handicap},          {"spins", rider.isSpinning},
                          {"cueReaction", {rider.cueReactionMinSteps, rider.cueReactionMaxSteps}}};
        racers.push_back(std::move(entry));
    }
    body["racers"] = std::move(racers);
    body["button"] = replay.button.Runs();
    Json results = Json::array();
    for (const ReplayResult& result : replay.results) {
        Json entry;
        entry["place"] = result.place;
        entry["name"] = result.name;
        entry["time"] = result.time;
        if (result.isPlayer) entry["player"] = true;
        results.push_back(std::move(entry));
    }
    body["results"] = std::move(results);
    return body;
}

// Reads one member; every failure is a sentence the caller puts after the file's name.
class Reader {
public:
    // Keeps a reference to the object, which has to outlive the reader.
    explicit Reader(const Json& read) : object(read) {}

    // The pointer leads into the object read and is null when the member is missing. A caller may
    // read several members in a row and ask IsOk once before it uses the pointers.
    const Json* Member(const char* name, bool isRequired = true) {
        const auto found = object.find(name);
        if (found == object.end()) {
            if (isRequired) Fail(fmt::format("has no \"{}\"", name));
            return nullptr;
        }
        return &*found;
    }
    std::optional<int> Int(const char* name, int low, int high) {
        const Json* value = Member(name);
        if (!value) return std::nullopt;
        return IntOf(*value, name, low, high);
    }
    // Both bounds are allowed values. `what` is the name shown in the error, so elements of a list
    // can be reported under their full path.
    std::optional<int> IntOf(const Json& value, const std::string& what, int low, int high) {
        const std::optional<int> number = JsonValues::ToInt(value);
        if (!number || *number < low || *number > high) {
            Fail(fmt::format("has {} as \"{}\", not a whole number from {} to {}", JsonValues::Describe(value), what, low, high));
            return std::nullopt;
        }
        return number;
    }
    std::optional<std::string> Text(const Json& value, const std::string& what) {
        if (!value.is_string()) {
            Fail(fmt::format("has {} as \"{}\", not a text", JsonValues::Describe(value), what));
            return std::nullopt;
        }
        const std::string& text = value.get_ref<const std::string&>();
        if (text.size() > Replay::MAX_NAME_BYTES) {
            Fail(fmt::format("has a \"{}\" longer than {} bytes", what, Replay::MAX_NAME_BYTES));
            return std::nullopt;
        }
        // The cast matters here too: as negative chars, the bytes of a UTF-8 letter such as é
        // would count as below 0x20 and the name would be refused.
        if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
            Fail(fmt::format("has control characters in \"{}\"", what));
            return std::nullopt;
        }
        return text;
    }
    // A missing member is false and no failure; a member that must be there needs a call to Member
    // as well.
    bool Bool(const Json& entry, const char* name) {
        const auto found = entry.find(name);
        if (found == entry.end()) return false;
        if (!found->is_boolean()) {
            Fail(fmt::format("has {} as \"{}\", not true or false", JsonValues::Describe(*found), name));
            return false;
        }
        return found->get<bool>();
    }
    const Json* Array(const char* name, size_t maxSize) {
        const Json* value = Member(name);
        if (!value) return nullptr;
        if (!value->is_array() || value->size() > maxSize) {
            Fail(fmt::format("has {} as \"{}\", not a list of at most {} entries", JsonValues::Describe(*value), name, maxSize));
            return nullptr;
        }
        return value;
    }

    // The first reason stays and later ones are dropped, so a follow-up failure cannot hide the
    // one that caused it.
    void Fail(std::string reason) {
        if (error.empty()) error = std::move(reason);
    }
    [[nodiscard]] bool IsOk() const { return error.empty(); }

    std::string error;

private:
    const Json& object;
};

// Failures inside the entry are collected by `member` and passed to the file's reader with the
// path in front, as in: racers[2].rider has no "handicap". The style is returned only when its
// members have passed.
std::optional<RiderStyle> ReadRider(Reader& reader, const Json& entry, const std::string& racer) {
    const std::string where = racer + ".rider";
    if (!entry.is_object()) {
        reader.Fail(fmt::format("has {} as \"{}\", not a rider", JsonValues::Describe(entry), where));
        return std::nullopt;
    }
    Reader member(entry);
    RiderStyle style;
    constexpr int MAX_STEPS = 600;
    const auto letGo = member.Int("letGoError", 0, MAX_STEPS);
    const auto handicap = member.Int("handicap", 0, 100);
    const Json* window = member.Member("planWindow");
    const Json* cue = member.Member("cueReaction");
    // Member makes "spins" required, since Bool alone would read its absence as false.
    if (member.Member("spins")) style.isSpinning = member.Bool(entry, "spins");
    if (!member.IsOk()) {
        reader.Fail(where + " " + member.error);
        return std::nullopt;
    }
    // Anything but a number becomes NaN, which fails every comparison. That is why the test below
    // is written as a negated range: it refuses NaN together with values out of range.
    const double degrees = window->is_number() ? window->get<double>() : std::nan("");
    if (!(degrees >= 0 && degrees <= 180)) {
        reader.Fail(fmt::format("has {} as \"{}.planWindow\", not an angle from 0 to 180", JsonValues::Describe(*window), where));
        return std::nullopt;
    }
    std::optional<int> reaction[2];
    // A value that is not a list of two skips the loop and leaves both entries empty, which the
    // next check refuses. If IntOf has already failed on one element, its more exact reason is the
    // one kept.
    for (size_t i = 0; i < 2 && cue->is_array() && cue->size() == 2; ++i) reaction[i] = reader.IntOf((*cue)[i], where + ".cueReaction", 0, MAX_STEPS);
    if (!reaction[0].has_value() || !reaction[1].has_value() || reaction[0].value() > reaction[1].value()) {
        reader.Fail(fmt::format("has a \"{}.cueReaction\" that is not two step counts, the smaller first", where));
        return std::nullopt;
    }
    style.letGoErrorSteps = *letGo;
    style.handicap = *handicap;
    style.planWindowDegrees = static_cast<float>(degrees);
    style.cueReactionMinSteps = reaction[0].value();
    style.cueReactionMaxSteps = reaction[1].value();
    return style;
}

// Two readers work here: `member` looks things up in this entry, while `reader` holds the error
// for the whole file. A bad name, bike, color or rider does not return at once; the check of
// `reader` at the end turns it into an empty result.
std::optional<ReplayRacer> ReadRacer(Reader& reader, const Json& entry, size_t index) {
    const std::string where = fmt::format("racers[{}]", index);
    if (!entry.is_object()) {
        reader.Fail(fmt::format("has {} as \"{}\", not a racer", JsonValues::Describe(entry), where));
        return std::nullopt;
    }
    Reader member(entry);
    ReplayRacer racer;
    const Json* name = member.Member("name");
    const Json* color = member.Member("color");
    const Json* modifiers = member.Member("modifiers");
    const Json* bike = member.Member("bike");
    if (!member.IsOk()) {
        reader.Fail(where + " " + member.error);
        return std::nullopt;
    }
    if (auto text = reader.Text(*name, where + ".name")) racer.name = *text;
    if (auto text = reader.Text(*bike, where + ".bike")) racer.bike = *text;
    // The range is checked before the cast, so only numbers from 0 to PLAYER_RED become a
    // BikeColor.
    if (auto slot = reader.IntOf(*color, where + ".color", 0, static_cast<int>(BikeColor::PLAYER_RED))) {
        racer.color = static_cast<BikeColor>(*slot);
    }
    racer.isPlayer = member.Bool(entry, "player");
    if (!member.IsOk()) reader.Fail(where + " " + member.error);
    if (const Json* rider = member.Member("rider"); rider && member.IsOk()) {
        if (auto style = ReadRider(reader, *rider, where)) racer.rider = *style;
    } else {
        reader.Fail(where + " " + member.error);
        return std::nullopt;
    }
    if (!modifiers->is_array() || modifiers->size() != 7) {
        reader.Fail(fmt::format("has {} as \"{}.modifiers\", not a list of 7 numbers", JsonValues::Describe(*modifiers), where));
        return std::nullopt;
    }
    std::array<float, 7> values{};
    for (size_t i = 0; i < values.size(); ++i) {
        const Json& value = (*modifiers)[i];
        const double number = value.is_number() ? value.get<double>() : std::nan("");
        // Zero is refused as well as negative numbers, and NaN from a value that is no number
        // fails the same test.
        if (!(number > 0 && number <= MAX_MODIFIER)) {
            reader.Fail(fmt::format("has {} among \"{}.modifiers\", not a number above 0 and at most {}",
                                    JsonValues::Describe(value), where, MAX_MODIFIER));
            return std::nullopt;
        }
        values[i] = static_cast<float>(number);
    }
    // By position, in the order ModifierList wrote them.
    racer.modifiers = {values[0], values[1], values[2], values[3], values[4], values[5], values[6]};
    if (!reader.IsOk()) return std::nullopt;
    return racer;
}

}  // namespace

std::string WriteReplay(const Replay& replay) {
    Json body = Body(replay);
    // The hash covers the body as it stands before "check" is added, so the reader has to take
    // that member out before it compares.
    const std::string check = Check(body.dump());
    body["check"] = check;
    return body.dump() + "\n";
}

ReplayReadResult ReadReplay(std::string_view text, std::string_view gameVersion) {
    ReplayReadResult result;
    // Tested before parsing, so an oversized text costs no parse.
    if (text.size() > Replay::MAX_FILE_BYTES) {
        result.error = fmt::format("is too large for a replay ({} bytes; at most {})", text.size(), Replay::MAX_FILE_BYTES);
        return result;
    }
    std::string parseError;
    std::optional<Json> parsed = JsonValues::Parse<Json>(text, parseError);
    if (!parsed) {
        result.error = fmt::format("is cut short or is not JSON ({})", parseError);
        return result;
    }
    Json& document = *parsed;
    if (!document.is_object()) {
        result.error = fmt::format("is no replay: it holds {}", JsonValues::Describe(document));
        return result;
    }
    Reader reader(document);
    // The layout's version first: a newer file is refused before anything in it is read.
    const std::optional<int> format = reader.Int("format", 1, std::numeric_limits<int>::max());
    if (!format) return {std::nullopt, reader.error};
    if (*format > Replay::FORMAT) {
        result.error = fmt::format("was written by a newer version of the game (replay format {}; this one reads format {})",
                                   *format, Replay::FORMAT);
        return result;
    }
    const Json* game = reader.Member("game");
    if (!game) return {std::nullopt, reader.error};
    const std::optional<std::string> version = reader.Text(*game, "game");
    if (!version) return {std::nullopt, reader.error};
    // The versions must match exactly. This comes before the hash and the race data, so a file
    // from another version is reported as such and not as damaged.
    if (*version != gameVersion) {
        result.error = fmt::format("was recorded by flipwheel {}; a race replays only in the version that rode it (this is {})",
                                   *version, gameVersion);
        return result;
    }

    const Json* check = reader.Member("check");
    if (!check) return {std::nullopt, reader.error};
    if (!check->is_string()) return {std::nullopt, "is damaged: its \"check\" is no text"};
    // A copy, because erasing the member ends the life of the value `check` points to.
    const std::string expected = check->get<std::string>();
    document.erase("check");
    // The hash is taken over the parsed document dumped again, not over the raw text, so added
    // spaces or line breaks do not count as damage, but a changed value or member order does.
    if (Check(document.dump()) != expected) {
        result.error = "is damaged: its content does not match its \"check\"";
        return result;
    }
    Replay replay;
    replay.gameVersion = *version;
    // From here on failures do not return one by one. They gather in `reader`, and the single
    // check near the end refuses the replay.
    if (auto track = reader.Int("track", 1, MAX_TRACK)) {
        replay.track = *track;
        replay.levelType = LevelTypeOfTrack(*track);
    }
    if (const Json* lengths = reader.Array("trackLength", 2)) {
        std::optional<int> bounds[2];
        for (size_t i = 0; i < 2 && lengths->size() == 2; ++i) bounds[i] = reader.IntOf((*lengths)[i], "trackLength", 1, MAX_TRACK_LENGTH);
        if (!bounds[0].has_value() || !bounds[1].has_value() || bounds[0].value() > bounds[1].value()) {
            reader.Fail("has a \"trackLength\" that is not two lengths, the shorter first");
        } else {
            replay.trackMinLength = bounds[0].value();
            replay.trackMaxLength = bounds[1].value();
        }
    }
    if (auto engineClass = reader.Int("engineClass", 0, MAX_ENGINE_CLASS)) replay.engineClass = *engineClass;
    if (auto rate = reader.Int("rewardBoxRate", -1000, 1000)) replay.rewardBoxRate = *rate;
    if (auto seed = reader.Int("seed", std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) replay.seed = *seed;
    if (const Json* racers = reader.Array("racers", Replay::MAX_RACERS)) {
        for (size_t i = 0; i < racers->size() && reader.IsOk(); ++i) {
            if (auto racer = ReadRacer(reader, (*racers)[i], i)) replay.racers.push_back(std::move(*racer));
        }
        // The emptiness test has to come first, because front() on an empty list is undefined.
        // Counting the players then refuses a second one further down the list.
        if (reader.IsOk() && (replay.racers.empty() || !replay.racers.front().isPlayer ||
                              std::count_if(replay.racers.begin(), replay.racers.end(), [](const auto& r) { return r.isPlayer; }) != 1)) {
            reader.Fail("has no racer list with the player first and only there");
        }
    }
    if (const Json* button = reader.Array("button", Replay::MAX_STEPS)) {
        std::vector<uint32_t> runs;
        // Summed in 64 bits: a single run may be as long as the largest int, so a few of them
        // would overflow 32 bits before the limit is tested.
        uint64_t steps = 0;
        for (const Json& run : *button) {
            const auto length = reader.IntOf(run, "button", 0, std::numeric_limits<int>::max());
            if (!length) break;
            steps += static_cast<uint64_t>(*length);
            runs.push_back(static_cast<uint32_t>(*length));
        }
        if (reader.IsOk() && steps > Replay::MAX_STEPS) reader.Fail(fmt::format("has more than {} steps of button", Replay::MAX_STEPS));
        if (reader.IsOk() && !replay.button.SetRuns(std::move(runs))) reader.Fail("has an empty run in \"button\" after the first");
    }
    if (const Json* results = reader.Array("results", Replay::MAX_RACERS)) {
        for (size_t i = 0; i < results->size() && reader.IsOk(); ++i) {
            const Json& entry = (*results)[i];
            const std::string where = fmt::format("results[{}]", i);
            if (!entry.is_object()) {
                reader.Fail(fmt::format("has {} as \"{}\", not a finisher", JsonValues::Describe(entry), where));
                break;
            }
            Reader member(entry);
            const auto place = member.Int("place", 1, static_cast<int>(Replay::MAX_RACERS));
            const Json* name = member.Member("name");
            const Json* time = member.Member("time");
            ReplayResult finisher;
            finisher.isPlayer = member.Bool(entry, "player");
            // Past this check `place`, `name` and `time` are known to be there, so they are used
            // without further tests.
            if (!member.IsOk()) {
                reader.Fail(where + " " + member.error);
                break;
            }
            finisher.place = *place;
            if (auto finisherName = reader.Text(*name, where + ".name")) finisher.name = *finisherName;
            const double seconds = time->is_number() ? time->get<double>() : std::nan("");
            if (!(seconds >= 0 && seconds <= static_cast<double>(Replay::MAX_STEPS))) {
                reader.Fail(fmt::format("has {} as \"{}.time\", not a time in seconds", JsonValues::Describe(*time), where));
            }
            finisher.time = seconds;
            // Added even if the name or time has just failed; the loop then stops and the replay
            // is thrown away below.
            replay.results.push_back(std::move(finisher));
        }
    }
    if (!reader.IsOk()) return {std::nullopt, reader.error};
    result.replay = std::move(replay);
    return result;
}

// Reads with ReadReplay's default version, that of the running game. The reasons begin with a
// verb, so the path and a colon in front make a readable message.
ReplayReadResult LoadReplayFile(const std::string& path) {
    const FileReadResult read = ReadWholeFile(path, Replay::MAX_FILE_BYTES);
    if (!read.ok) {
        if (read.failure == ReadFailure::TooLarge) {
            return {std::nullopt, fmt::format("{}: too large for a replay (at most {} bytes)", path, Replay::MAX_FILE_BYTES)};
        }
        return {std::nullopt, fmt::format("{}: {}", path, read.error.empty() ? "cannot be read" : read.error)};
    }
    ReplayReadResult result = ReadReplay(read.text);
    if (!result.replay) result.error = path + ": " + result.error;
    return result;
}
