#include "career/SaveState.hpp"

#include "engine/platform/JsonValues.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace {

using Json = nlohmann::ordered_json;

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

Json ScalarMembers(const SaveState& state) {
    Json json = Json::object();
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
    return json;
}

// A name typed by the player may hold broken UTF-8; it is written as U+FFFD rather than throwing.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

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
    Json json = ScalarMembers(*this);
    Json upgrades = Json::object();
    for (const auto& [key, counts] : UPGRADE_VALUES) {
        // A key outside the enumeration has no name to be written under.
        if (const std::string_view name = KeyName(key); !name.empty()) upgrades[std::string(name)] = counts;
    }
    json["UPGRADE_VALUES"] = std::move(upgrades);
    Json bikes = Json::object();
    for (const auto& [name, owned] : BIKES_UNLOCKED) bikes[name] = owned;
    json["BIKES_UNLOCKED"] = std::move(bikes);
    return Dump(json);
}

std::string SaveState::ToScalarJson() const { return Dump(ScalarMembers(*this)); }

std::optional<SaveState> SaveState::FromJson(std::string_view text, std::string& error,
                                             std::vector<std::string>& problems) {
    error.clear();
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& failure) {
        error = failure.what();
        return std::nullopt;
    }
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
    ReadUpgradeValues(reader, state.UPGRADE_VALUES);
    ReadBikesUnlocked(reader, state.BIKES_UNLOCKED);
    return state;
}
