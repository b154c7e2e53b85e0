#include "career/SaveState.hpp"

#include "career/GrandPrix.hpp"
#include "engine/platform/JsonValues.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>

namespace {

// Members are read by name, so the file is read into plain objects: an order-keeping one costs
// quadratic time in a large map of bikes. They are written in their fixed order.
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

using JsonValues::Describe;

// The length of the well-formed UTF-8 sequence at `at`; 0 when the bytes there are not one
// (a stray continuation byte, an overlong form, an encoded surrogate, past U+10FFFF, cut short).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return length;
}

// The code unit of a "\uXXXX" escape at `at`, or nothing when there is none.
std::optional<unsigned> EscapedUnit(std::string_view text, std::size_t at) {
    if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return std::nullopt;
    unsigned unit = 0;
    const auto [stop, error] = std::from_chars(text.data() + at + 2, text.data() + at + 6, unit, 16);
    if (error != std::errc() || stop != text.data() + at + 6) return std::nullopt;
    return unit;
}

// The text with every string made valid for the parser: bytes that are not UTF-8 and lone
// surrogate escapes become U+FFFD, raw control characters become escapes (the name's range check
// then takes them out). One line in `problems` for each top-level member mended. Nothing when the
// text needed no mending. Everything outside strings is left for the parser to judge.
std::optional<std::string> RepairStrings(std::string_view text, std::vector<std::string>& problems) {
    // The files the game writes are plain ASCII on one line: nothing there can need mending.
    const bool isPlain = std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80;
    });
    if (isPlain && text.find("\\ud") == std::string_view::npos && text.find("\\uD") == std::string_view::npos) {
        return std::nullopt;
    }
    constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    std::vector<char> open;
    bool isKeyNext = false;
    std::string member;
    std::vector<std::string> mended;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c != '"') {
            if (c == '{' || c == '[') {
                open.push_back(c);
                isKeyNext = c == '{';
            } else if (c == '}' || c == ']') {
                if (!open.empty()) open.pop_back();
            } else if (c == ',') {
                isKeyNext = !open.empty() && open.back() == '{';
            } else if (c == ':') {
                isKeyNext = false;
            }
            out.push_back(c);
            ++at;
            continue;
        }
        const bool isTopKey = isKeyNext && open.size() == 1;
        const std::size_t start = out.size() + 1;
        bool isMended = false;
        out.push_back('"');
        ++at;
        while (at < text.size() && text[at] != '"') {
            const auto byte = static_cast<unsigned char>(text[at]);
            if (byte == '\\') {
                const std::optional<unsigned> unit = EscapedUnit(text, at);
                if (!unit) {
                    out.append(text.substr(at, std::min<std::size_t>(2, text.size() - at)));
                    at += 2;
                    continue;
                }
                if (*unit >= 0xD800 && *unit <= 0xDBFF) {
                    const std::optional<unsigned> next = EscapedUnit(text, at + 6);
                    if (next && *next >= 0xDC00 && *next <= 0xDFFF) {
                        out.append(text.substr(at, 12));
                        at += 12;
                        continue;
                    }
                }
                if (*unit >= 0xD800 && *unit <= 0xDFFF) {
                    out.append("\\ufffd");
                    isMended = true;
                } else {
                    out.append(text.substr(at, 6));
                }
                at += 6;
            } else if (byte < 0x20) {
                out.append(fmt::format("\\u{:04x}", byte));
                isMended = true;
                ++at;
            } else if (const std::size_t length = Utf8SequenceLength(text, at); length == 0) {
                out.append(REPLACEMENT);
                isMended = true;
                ++at;
            } else {
                out.append(text.substr(at, length));
                at += length;
            }
        }
        if (at < text.size()) {
            out.push_back('"');
            ++at;
        }
        if (isTopKey) member = out.substr(start, out.size() - start - 1);
        if (isMended && (mended.empty() || mended.back() != member)) mended.push_back(member);
    }
    if (mended.empty()) return std::nullopt;
    for (const std::string& name : mended) {
        problems.push_back(fmt::format("{} holds text a save cannot (bytes that are not UTF-8, a lone "
                                       "surrogate or a raw control character); it is mended",
                                       name.empty() ? std::string("a member name") : name));
    }
    return out;
}

// A whole number as the file means it: an integer, a number with a fraction (cut toward zero) or a
// string holding a whole number; held within int64. Nothing for anything else. `how` says what was
// done when the value was not a plain integer.
std::optional<std::int64_t> ToWhole(const Json& value, std::string& how) {
    constexpr auto HIGHEST = std::numeric_limits<std::int64_t>::max();
    constexpr auto LOWEST = std::numeric_limits<std::int64_t>::min();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(HIGHEST)) return static_cast<std::int64_t>(number);
        how = "held at the largest whole number";
        return HIGHEST;
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::isnan(number)) return std::nullopt;
        // 2^63 as a double: the first value past int64's range.
        constexpr double LIMIT = 9223372036854775808.0;
        if (number >= LIMIT || number < -LIMIT) {
            how = "held at the largest whole number";
            return number > 0 ? HIGHEST : LOWEST;
        }
        if (std::trunc(number) != number) how = "cut to a whole number";
        return static_cast<std::int64_t>(std::trunc(number));
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        std::int64_t number = 0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, number);
        if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
        how = "read as the number it spells";
        return number;
    }
    return std::nullopt;
}

// Reads one scalar member onto its field: a member that is missing or of the wrong type leaves the
// field as it was (the default). The names read are remembered, so whatever else the file holds is
// kept for the next write.
class MemberReader {
public:
    MemberReader(const Json& object, std::vector<std::string>& problemList) : json(object), problems(problemList) {}

    void Read(const char* name, std::int64_t& field) {
        const Json* value = Find(name);
        if (!value) return;
        std::string how;
        if (const std::optional<std::int64_t> number = ToWhole(*value, how)) {
            if (!how.empty()) Note(fmt::format("{} is {}; {}: {}", name, Describe(*value), how, *number));
            field = *number;
        } else {
            Reject(name, "an integer", *value, std::to_string(field));
        }
    }
    void Read(const char* name, int& field) {
        std::int64_t wide = field;
        Read(name, wide);
        field = ToIntRange(name, wide);
    }
    // Past int range, held at its end: the range checks then bring it to what the game uses.
    int ToIntRange(std::string_view name, std::int64_t wide) {
        const auto held = static_cast<int>(
            std::clamp<std::int64_t>(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        if (held != wide) Note(fmt::format("{} is {}, beyond what an integer holds; using {}", name, wide, held));
        return held;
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

    [[nodiscard]] const Json* Find(const char* name) {
        known.insert(name);
        const auto found = json.find(name);
        return found == json.end() ? nullptr : &*found;
    }
    // The members no Read asked for, as JSON text, up to MAX_OTHER_MEMBERS_BYTES in all.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> OtherMembers() {
        std::vector<std::pair<std::string, std::string>> others;
        std::size_t bytes = 0;
        for (const auto& [name, value] : json.items()) {
            if (known.contains(name)) continue;
            std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
            bytes += name.size() + text.size();
            if (bytes > SaveState::MAX_OTHER_MEMBERS_BYTES) {
                Note(fmt::format("the members this version does not know pass {} bytes; '{}' and the ones after it are "
                                 "left out", SaveState::MAX_OTHER_MEMBERS_BYTES, name));
                break;
            }
            others.emplace_back(name, std::move(text));
        }
        return others;
    }
    void Note(std::string problem) { problems.push_back(std::move(problem)); }
    void Reject(std::string_view name, std::string_view wanted, const Json& value, std::string_view kept) {
        Note(fmt::format("{} should be {} but is {}; keeping {}", name, wanted, Describe(value), kept));
    }

private:
    const Json& json;
    std::vector<std::string>& problems;
    std::set<std::string, std::less<>> known;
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
        counts.reserve(std::max(std::min(entry.size(), SaveState::MAX_UPGRADE_LEVELS + 1), SaveState::UPGRADE_LEVELS));
        // Past the most a save may hold, the levels are not read at all; KeepInRange reports the cut.
        const std::size_t read = std::min(entry.size(), SaveState::MAX_UPGRADE_LEVELS + 1);
        for (std::size_t level = 0; level < read; ++level) {
            const std::string member = fmt::format("UPGRADE_VALUES.{}[{}]", name, level);
            std::string how;
            const std::optional<std::int64_t> count = ToWhole(entry[level], how);
            if (!count) reader.Reject(member, "an integer", entry[level], "0");
            if (count && !how.empty()) reader.Note(fmt::format("{} is {}; {}: {}", member, Describe(entry[level]), how, *count));
            counts.push_back(count ? reader.ToIntRange(member, *count) : 0);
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
            // A false is stored too, so a bike listed as not owned survives a load and save as an
            // explicit entry.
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
    // Driven by ALL_KEYS, as is KeyFromName: a new stat must be added there too, or it gets no
    // default array and its saved values are ignored as unknown.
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
    // Reached for a value outside the enumeration. ToJson relies on the empty name to skip such a
    // key.
    return {};
}

std::optional<SaveState::Keys> SaveState::KeyFromName(std::string_view name) {
    // Searches through KeyName, so the spelling used for writing and reading cannot drift apart.
    // The match is exact, including case.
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
    for (const auto& [name, text] : otherMembers) {
        // A member this build knows is written from its field, never from a kept copy.
        if (json.contains(name)) continue;
        std::string error;
        if (std::optional<OrderedJson> value = JsonValues::Parse<OrderedJson>(text, error)) json[name] = std::move(*value);
    }
    return Dump(json);
}

std::string SaveState::ToScalarJson() const { return Dump(ScalarMembers(*this)); }

std::optional<SaveState> SaveState::FromJson(std::string_view text, std::string& error,
                                             std::vector<std::string>& problems) {
    error.clear();
    // Bytes that are not UTF-8 spoil one string, not the file: they are mended before the parser,
    // which refuses them, sees the text.
    const std::optional<std::string> repaired = RepairStrings(text, problems);
    const std::optional<Json> parsed = JsonValues::Parse<Json>(repaired ? std::string_view(*repaired) : text, error);
    if (!parsed) return std::nullopt;
    const Json& json = *parsed;
    if (!json.is_object()) {
        error = fmt::format("the save file holds {}, not an object of save members", Describe(json));
        return std::nullopt;
    }
    SaveState state;
    MemberReader reader(json, problems);
    // The file's format tag, for the save system to see whether a later build wrote it; this build
    // reads every version alike.
    reader.Read("version", state.version);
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
    state.otherMembers = reader.OtherMembers();
    return state;
}

namespace {

// Brings one member into [low, high], saying so when it was outside.
template <class Number>
void Clamp(std::string_view name, Number& field, Number low, Number high, std::vector<std::string>& notes) {
    if (field >= low && field <= high) return;
    const Number kept = std::clamp(field, low, high);
    notes.push_back(fmt::format("{} is {}, outside {}..{}; using {}", name, field, low, high, kept));
    field = kept;
}

// A UTF-8 sequence for U+0080..U+009F, the second block of control characters.
bool IsSecondControlBlock(std::string_view text, std::size_t at) {
    // Plain char may be signed, and 0xC2 would then compare as a negative number; hence the
    // unsigned casts.
    const auto lead = static_cast<unsigned char>(text[at]);
    return lead == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) <= 0x9F &&
           static_cast<unsigned char>(text[at + 1]) >= 0x80;
}

}  // namespace

int SaveState::AddCoins(int balance, std::int64_t amount) {
    // Adding in 64 bits keeps the sum from overflowing int before the clamp: 999,999,990 plus 50
    // gives 999,999,999, and 100 minus 150 gives 0.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{balance} + amount, 0, MAX_COINS));
}

std::string SaveState::WithoutControlCharacters(std::string_view name) {
    std::string kept;
    kept.reserve(name.size());
    for (std::size_t at = 0; at < name.size(); ++at) {
        const auto byte = static_cast<unsigned char>(name[at]);
        // Testing single bytes cannot damage longer characters: in UTF-8 every byte of a
        // multi-byte sequence is 0x80 or above. The bytes 41 1B 42 become 41 42.
        if (byte < 0x20 || byte == 0x7F) continue;
        if (IsSecondControlBlock(name, at)) {
            // Skips the second byte of the pair; the loop's own step passes the first.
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
    Clamp("LAST_TIMED_LOOTCRATE_TIMESTAMP", LAST_TIMED_LOOTCRATE_TIMESTAMP, -MAX_TIMESTAMP_SECONDS,
          MAX_TIMESTAMP_SECONDS, notes);
    if (!limits.blocksPerClass.empty()) {
        Clamp("BIKE_UPGRADE_LEVEL", BIKE_UPGRADE_LEVEL, 0, static_cast<int>(limits.blocksPerClass.size()) - 1, notes);
    }
    for (auto& [key, counts] : UPGRADE_VALUES) {
        if (counts.size() > MAX_UPGRADE_LEVELS) {
            notes.push_back(fmt::format("UPGRADE_VALUES.{} has more than {} levels; the rest are left out", KeyName(key),
                                        MAX_UPGRADE_LEVELS));
            counts.resize(MAX_UPGRADE_LEVELS);
        }
        for (std::size_t level = 0; level < counts.size(); ++level) {
            // Levels past the last class hold at most what the last class does: nothing bought there
            // could be more, and without a table every count stays within the block counts of a class.
            const int most = limits.blocksPerClass.empty()              ? std::numeric_limits<int>::max()
                             : level < limits.blocksPerClass.size() ? limits.blocksPerClass[level]
                                                                    : limits.blocksPerClass.back();
            const std::string name = fmt::format("UPGRADE_VALUES.{}[{}]", KeyName(key), level);
            Clamp(name, counts[level], 0, std::max(most, 0), notes);
        }
    }
    if (limits.bikeCount > 0) {
        Clamp("SELECTED_BIKE", SELECTED_BIKE, 0, limits.bikeCount - 1, notes);
        Clamp("VIDEO_TRY_BIKE", VIDEO_TRY_BIKE, 0, limits.bikeCount - 1, notes);
    }
    // The first bike is everybody's; any other must be owned to be ridden.
    if (SELECTED_BIKE > 0 && static_cast<std::size_t>(SELECTED_BIKE) < limits.bikeNames.size()) {
        const std::string& bike = limits.bikeNames[static_cast<std::size_t>(SELECTED_BIKE)];
        const auto owned = BIKES_UNLOCKED.find(bike);
        if (owned == BIKES_UNLOCKED.end() || !owned->second) {
            notes.push_back(fmt::format("SELECTED_BIKE is {} ({}), a bike not owned; using 0", SELECTED_BIKE, bike));
            SELECTED_BIKE = 0;
        }
    }
    std::size_t bikesDropped = 0;
    for (auto bike = BIKES_UNLOCKED.begin(); bike != BIKES_UNLOCKED.end();) {
        if (bike->first.size() > MAX_BIKE_NAME_BYTES) {
            bike = BIKES_UNLOCKED.erase(bike);
            ++bikesDropped;
        } else {
            ++bike;
        }
    }
    if (bikesDropped > 0) {
        notes.push_back(fmt::format("BIKES_UNLOCKED has {} names longer than {} bytes; they are left out",
                                    bikesDropped, MAX_BIKE_NAME_BYTES));
    }
    if (BIKES_UNLOCKED.size() > MAX_BIKES) {
        notes.push_back(fmt::format("BIKES_UNLOCKED holds {} bikes, more than {}; the last ones by name are left out",
                                    BIKES_UNLOCKED.size(), MAX_BIKES));
        BIKES_UNLOCKED.erase(std::next(BIKES_UNLOCKED.begin(), static_cast<std::ptrdiff_t>(MAX_BIKES)),
                             BIKES_UNLOCKED.end());
    }
    if (std::string clean = WithoutControlCharacters(PLAYER_NAME); clean != PLAYER_NAME) {
        notes.push_back("PLAYER_NAME holds control characters; they are left out");
        PLAYER_NAME = std::move(clean);
    }
    if (PLAYER_NAME.size() > MAX_NAME_BYTES) {
        notes.push_back(fmt::format("PLAYER_NAME is {} bytes long, more than {}; the rest is left out",
                                    PLAYER_NAME.size(), MAX_NAME_BYTES));
        PLAYER_NAME = CutToBytes(PLAYER_NAME, MAX_NAME_BYTES);
    }
    return notes;
}

std::string SaveState::CutToBytes(std::string_view text, std::size_t most) {
    if (text.size() <= most) return std::string(text);
    std::size_t end = most;
    // Back to the start of the sequence the cut falls in.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

bool SaveState::IsNewerVersion(std::string_view version) {
    // "v" and dot-separated whole numbers; anything else is an old or hand-made tag.
    const auto numbers = [](std::string_view tag) -> std::optional<std::vector<long>> {
        if (tag.size() < 2 || tag.front() != 'v') return std::nullopt;
        std::vector<long> parts;
        std::size_t at = 1;
        while (true) {
            long part = 0;
            const auto [stop, error] = std::from_chars(tag.data() + at, tag.data() + tag.size(), part);
            if (error != std::errc() || part < 0) return std::nullopt;
            parts.push_back(part);
            at = static_cast<std::size_t>(stop - tag.data());
            if (at == tag.size()) {
                // "v0.2.0" is "v0.2".
                while (parts.size() > 1 && parts.back() == 0) parts.pop_back();
                return parts;
            }
            if (tag[at] != '.') return std::nullopt;
            ++at;
        }
    };
    const auto theirs = numbers(version);
    const auto ours = numbers(CURRENT_VERSION);
    return theirs && ours && std::lexicographical_compare(ours->begin(), ours->end(), theirs->begin(), theirs->end());
}
