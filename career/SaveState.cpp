#include "career/SaveState.hpp"

#include "career/GrandPrix.hpp"
#include "engine/platform/JsonValues.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace {

// Members are read by name, so the file is read into plain objects: an order-keeping one costs
// quadratic time in a large map of bikes. They are written in their fixed order.
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

using JsonValues::Describe;

// Reads one scalar member onto its field: a member that is missing or of the wrong type leaves the
// field as it was (the default).
class MemberReader {
public:
    MemberReader(const Json& object, std::vector<std::string>& problemList) : json(object), problems(problemList) {}

    void Read(const char* name, int& field) {
        const Json* value = Find(name);
        if (!value) return;
        if (auto number = JsonValues::ToInt(*value)) {
            field = *number;
        } else {
            Reject(name, "an integer", *value, std::to_string(field));
        }
    }
    void Read(const char* name, bool& field) {
        const Json* value = Find(name);
        if (!value) return;
        if (value->is_boolean()) {
            field = value->get<bool>();
        } else {
            Reject(name, "true or false", *value, field ? "true" : "false");
        }
    }
    void Read(const char* name, std::string& field) {
        const Json* value = Find(name);
        if (!value) return;
        if (value->is_string()) {
            field = value->get<std::string>();
        } else {
            Reject(name, "a string", *value, fmt::format("\"{}\"", field));
        }
    }

    [[nodiscard]] const Json* Find(const char* name) const {
        const auto found = json.find(name);
        return found == json.end() ? nullptr : &*found;
    }
    void Note(std::string problem) { problems.push_back(std::move(problem)); }
    void Reject(std::string_view name, std::string_view wanted, const Json& value, std::string_view kept) {
        Note(fmt::format("{} should be {} but is {}; keeping {}", name, wanted, Describe(value), kept));
    }

private:
    const Json& json;
    std::vector<std::string>& problems;
};

void ReadUpgradeValues(MemberReader& reader, std::map<SaveState::Keys, std::vector<int>>& field) {
    const Json* value = reader.Find("UPGRADE_VALUES");
    if (!value) return;
    if (!value->is_object()) {
        reader.Reject("UPGRADE_VALUES", "an object", *value, "the default");
        return;
    }
    for (const auto& [name, entry] : value->items()) {
        const std::optional<SaveState::Keys> key = SaveState::KeyFromName(name);
        if (!key) {
            reader.Note(fmt::format("UPGRADE_VALUES has an unknown key '{}'; ignored", name));
            continue;
        }
        if (!entry.is_array()) {
            reader.Reject(fmt::format("UPGRADE_VALUES.{}", name), "an array of integers", entry, "20 zeros");
            continue;
        }
        std::vector<int> counts;
        counts.reserve(std::max(entry.size(), SaveState::UPGRADE_LEVELS));
        for (std::size_t level = 0; level < entry.size(); ++level) {
            const std::optional<int> count = JsonValues::ToInt(entry[level]);
            if (!count) {
                reader.Reject(fmt::format("UPGRADE_VALUES.{}[{}]", name, level), "an integer", entry[level], "0");
            }
            counts.push_back(count.value_or(0));
        }
        // Short arrays come from older or hand-edited files: the levels they lack were never bought.
        // Longer ones are kept whole, so no purchase is dropped.
        if (counts.size() < SaveState::UPGRADE_LEVELS) counts.resize(SaveState::UPGRADE_LEVELS, 0);
        field[*key] = std::move(counts);
    }
}

void ReadBikesUnlocked(MemberReader& reader, std::map<std::string, bool>& field) {
    const Json* value = reader.Find("BIKES_UNLOCKED");
    if (!value) return;
    if (!value->is_object()) {
        reader.Reject("BIKES_UNLOCKED", "an object", *value, "no bikes");
        return;
    }
    for (const auto& [name, owned] : value->items()) {
        if (owned.is_boolean()) {
            field[name] = owned.get<bool>();
        } else {
            reader.Note(fmt::format("BIKES_UNLOCKED.{} should be true or false but is {}; the bike is left out", name,
                                    Describe(owned)));
        }
    }
}

OrderedJson ScalarMembers(const SaveState& state) {
    OrderedJson json = OrderedJson::object();
    json["version"] = state.version;
    json["PLAYER_COINS"] = state.PLAYER_COINS;
    json["PLAYER_POINTS"] = state.PLAYER_POINTS;
    json["PLAYER_NAME"] = state.PLAYER_NAME;
    json["LEVELS_UNLOCKED"] = state.LEVELS_UNLOCKED;
    json["BIKE_UPGRADE_LEVEL"] = state.BIKE_UPGRADE_LEVEL;
    json["TRACK_AT_CC_UPGRADE"] = state.TRACK_AT_CC_UPGRADE;
    json["SELECTED_BIKE"] = state.SELECTED_BIKE;
    json["VIDEO_TRY_BIKE"] = state.VIDEO_TRY_BIKE;
    json["TUTORIAL_COMPLETE"] = state.TUTORIAL_COMPLETE;
    json["LAST_TIMED_LOOTCRATE_TIMESTAMP"] = state.LAST_TIMED_LOOTCRATE_TIMESTAMP;
    json["SOUNDFX"] = state.SOUNDFX;
    json["MUSIC"] = state.MUSIC;
    json["COINS_FROM_RACE"] = state.COINS_FROM_RACE;
    return json;
}

// A name typed by the player may hold broken UTF-8; it is written as U+FFFD rather than throwing.
std::string Dump(const OrderedJson& json) { return json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace); }

}  // namespace

std::map<SaveState::Keys, std::vector<int>> SaveState::DefaultUpgradeValues() {
    std::map<Keys, std::vector<int>> values;
    for (Keys key : ALL_KEYS) values[key] = std::vector<int>(UPGRADE_LEVELS, 0);
    return values;
}

std::string_view SaveState::KeyName(Keys key) {
    switch (key) {
        case Keys::SPEED_UPGRADE: return "SPEED_UPGRADE";
        case Keys::ACCEL_UPGRADE: return "ACCEL_UPGRADE";
        case Keys::SPIN_UPGRADE: return "SPIN_UPGRADE";
        case Keys::BOOST_UPGRADE: return "BOOST_UPGRADE";
    }
    return {};
}

std::optional<SaveState::Keys> SaveState::KeyFromName(std::string_view name) {
    for (Keys key : ALL_KEYS) {
        if (KeyName(key) == name) return key;
    }
    return std::nullopt;
}

std::string SaveState::ToJson() const {
    OrderedJson json = ScalarMembers(*this);
    OrderedJson upgrades = OrderedJson::object();
    for (const auto& [key, counts] : UPGRADE_VALUES) {
        // A key outside the enumeration has no name to be written under.
        if (const std::string_view name = KeyName(key); !name.empty()) upgrades[std::string(name)] = counts;
    }
    json["UPGRADE_VALUES"] = std::move(upgrades);
    // The map's names are unique and sorted already: appended as they come, since an ordered
    // object's own insert searches it first, which is quadratic in the number of bikes.
    OrderedJson bikes = OrderedJson::object();
    auto& members = static_cast<OrderedJson::object_t::Container&>(bikes.get_ref<OrderedJson::object_t&>());
    members.reserve(BIKES_UNLOCKED.size());
    for (const auto& [name, owned] : BIKES_UNLOCKED) members.emplace_back(name, owned);
    json["BIKES_UNLOCKED"] = std::move(bikes);
    return Dump(json);
}

std::string SaveState::ToScalarJson() const { return Dump(ScalarMembers(*this)); }

std::optional<SaveState> SaveState::FromJson(std::string_view text, std::string& error,
                                             std::vector<std::string>& problems) {
    error.clear();
    const std::optional<Json> parsed = JsonValues::Parse<Json>(text, error);
    if (!parsed) return std::nullopt;
    const Json& json = *parsed;
    if (!json.is_object()) {
        error = fmt::format("the save file holds {}, not an object of save members", Describe(json));
        return std::nullopt;
    }
    SaveState state;
    MemberReader reader(json, problems);
    // `version` is written for whoever reads the file later; this build reads every version alike.
    reader.Read("PLAYER_COINS", state.PLAYER_COINS);
    reader.Read("PLAYER_POINTS", state.PLAYER_POINTS);
    reader.Read("PLAYER_NAME", state.PLAYER_NAME);
    reader.Read("LEVELS_UNLOCKED", state.LEVELS_UNLOCKED);
    reader.Read("BIKE_UPGRADE_LEVEL", state.BIKE_UPGRADE_LEVEL);
    reader.Read("TRACK_AT_CC_UPGRADE", state.TRACK_AT_CC_UPGRADE);
    reader.Read("SELECTED_BIKE", state.SELECTED_BIKE);
    reader.Read("VIDEO_TRY_BIKE", state.VIDEO_TRY_BIKE);
    reader.Read("TUTORIAL_COMPLETE", state.TUTORIAL_COMPLETE);
    reader.Read("LAST_TIMED_LOOTCRATE_TIMESTAMP", state.LAST_TIMED_LOOTCRATE_TIMESTAMP);
    reader.Read("SOUNDFX", state.SOUNDFX);
    reader.Read("MUSIC", state.MUSIC);
    reader.Read("COINS_FROM_RACE", state.COINS_FROM_RACE);
    ReadUpgradeValues(reader, state.UPGRADE_VALUES);
    ReadBikesUnlocked(reader, state.BIKES_UNLOCKED);
    return state;
}

namespace {

// Brings one member into [low, high], saying so when it was outside.
void Clamp(std::string_view name, int& field, int low, int high, std::vector<std::string>& notes) {
    if (field >= low && field <= high) return;
    const int kept = std::clamp(field, low, high);
    notes.push_back(fmt::format("{} is {}, outside {}..{}; using {}", name, field, low, high, kept));
    field = kept;
}

// A UTF-8 sequence for U+0080..U+009F, the second block of control characters.
bool IsSecondControlBlock(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    return lead == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) <= 0x9F &&
           static_cast<unsigned char>(text[at + 1]) >= 0x80;
}

}  // namespace

int SaveState::AddCoins(int balance, std::int64_t amount) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{balance} + amount, 0, MAX_COINS));
}

std::string SaveState::WithoutControlCharacters(std::string_view name) {
    std::string kept;
    kept.reserve(name.size());
    for (std::size_t at = 0; at < name.size(); ++at) {
        const auto byte = static_cast<unsigned char>(name[at]);
        if (byte < 0x20 || byte == 0x7F) continue;
        if (IsSecondControlBlock(name, at)) {
            ++at;
            continue;
        }
        kept.push_back(name[at]);
    }
    return kept;
}

std::vector<std::string> SaveState::KeepInRange(const Limits& limits) {
    std::vector<std::string> notes;
    Clamp("PLAYER_COINS", PLAYER_COINS, 0, MAX_COINS, notes);
    Clamp("PLAYER_POINTS", PLAYER_POINTS, 0, MAX_COINS, notes);
    Clamp("COINS_FROM_RACE", COINS_FROM_RACE, 0, MAX_COINS, notes);
    Clamp("LEVELS_UNLOCKED", LEVELS_UNLOCKED, 1, GrandPrix::LAST_TRACK, notes);
    Clamp("TRACK_AT_CC_UPGRADE", TRACK_AT_CC_UPGRADE, 1, GrandPrix::LAST_TRACK, notes);
    Clamp("LAST_TIMED_LOOTCRATE_TIMESTAMP", LAST_TIMED_LOOTCRATE_TIMESTAMP, 0, std::numeric_limits<int>::max(), notes);
    if (!limits.blocksPerClass.empty()) {
        Clamp("BIKE_UPGRADE_LEVEL", BIKE_UPGRADE_LEVEL, 0, static_cast<int>(limits.blocksPerClass.size()) - 1, notes);
    }
    for (auto& [key, counts] : UPGRADE_VALUES) {
        for (std::size_t level = 0; level < counts.size(); ++level) {
            // Levels past the last class are kept as read: no class there says how many blocks it has.
            const int most = level < limits.blocksPerClass.size() ? limits.blocksPerClass[level]
                                                                  : std::numeric_limits<int>::max();
            const std::string name = fmt::format("UPGRADE_VALUES.{}[{}]", KeyName(key), level);
            Clamp(name, counts[level], 0, std::max(most, 0), notes);
        }
    }
    if (limits.bikeCount > 0) {
        Clamp("SELECTED_BIKE", SELECTED_BIKE, 0, limits.bikeCount - 1, notes);
        Clamp("VIDEO_TRY_BIKE", VIDEO_TRY_BIKE, 0, limits.bikeCount - 1, notes);
    }
    if (std::string clean = WithoutControlCharacters(PLAYER_NAME); clean != PLAYER_NAME) {
        notes.push_back("PLAYER_NAME holds control characters; they are left out");
        PLAYER_NAME = std::move(clean);
    }
    return notes;
}
