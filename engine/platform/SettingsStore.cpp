/*
 * Keeps the settings as one JSON object in memory, read from disk on first access and written back
 * by Save. Getters and setters reach it through Loaded(), which runs Load once; Save and IsDirty
 * look at the store directly and so never cause a read. Setters and deletions mark the store
 * dirty, and Save writes only a dirty store that is not blocked. A value that does not fit the
 * type asked for is left in place and reported, and the caller gets its default.
 */
#include "engine/platform/SettingsStore.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/DataFolder.hpp"
#include "engine/platform/JsonValues.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <set>

namespace {

using Json = nlohmann::json;

struct Store {
    bool isLoaded = false;
    bool isDirty = false;
    // Set when an existing file could not be read: writing would replace settings never seen.
    std::string blockedReason;
    // Set by Load; Save writes to this path rather than resolving a new one.
    std::filesystem::path file;
    Json values = Json::object();
    // The transparent comparator lets a string_view be looked up without building a string.
    std::set<std::string, std::less<>> reportedKeys;
};

Store& TheStore() {
    static Store store;
    return store;
}

void Load(Store& store) {
    // Set before reading, so that a failed load counts too: the file is not read, nor the error
    // logged, again on the next access.
    store.isLoaded = true;
    store.values = Json::object();
    store.file = DataFolder::Path() / SettingsStore::FILE_NAME;
    const FileReadResult read = ReadWholeFile(store.file);
    // Normal on a first run: the store starts empty and saving stays allowed.
    if (read.failure == ReadFailure::Missing) return;
    if (read.failure == ReadFailure::Unreadable) {
        store.blockedReason = read.error;
        Log::Error("Settings: {}. Using defaults; settings will not be saved in this run", read.error);
        return;
    }
    std::string problem;
    if (read.ok) {
        std::optional<Json> parsed = JsonValues::Parse<Json>(read.text, problem);
        // Valid JSON is not enough. A file holding [1] parses, but is treated as corrupt with "the
        // top level is an array, not an object".
        if (parsed && parsed->is_object()) {
            store.values = std::move(*parsed);
            return;
        }
        if (parsed) {
            problem = fmt::format("the top level is {} {}, not an object", parsed->is_array() ? "an" : "a",
                                  parsed->type_name());
        }
    } else {
        problem = read.error;
    }
    // The damaged file has to be out of the way before a later Save writes to the same path. If
    // that fails, blockedReason keeps Save from replacing it.
    const FileResult kept = KeepFileAside(store.file, "corrupt");
    if (kept) {
        Log::Error("Settings file '{}' is corrupt ({}); kept it as '{}' and started with empty settings",
                   store.file.string(), problem, kept.path.filename().string());
    } else {
        store.blockedReason = kept.error;
        Log::Error("Settings file '{}' is corrupt ({}) and could not be kept aside ({}); using defaults, and "
                   "settings will not be saved in this run",
                   store.file.string(), problem, kept.error);
    }
}

Store& Loaded() {
    Store& store = TheStore();
    if (!store.isLoaded) Load(store);
    return store;
}

// The pointer leads into the store's own object, so use it at once and do not keep it across a
// change to the settings.
const Json* Find(std::string_view key) {
    const Json& values = Loaded().values;
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &*found;
}

// A hand-edited file can hold a value of another type; say so once per key, not on every read.
void ReportWrongType(std::string_view key, std::string_view wanted, const Json& value) {
    Store& store = TheStore();
    if (store.reportedKeys.contains(key)) return;
    store.reportedKeys.emplace(key);
    Log::Warn("Settings key '{}' holds {} {}, not {}; reading the default", key, value.is_array() ? "an" : "a",
              value.type_name(), wanted);
}

// One member a line, for whoever edits the file by hand; each value compact, since indenting a
// nested value grows the file with the square of its depth.
std::string FileText(const Json& values) {
    // Invalid UTF-8 in a string must not throw here: it is written as U+FFFD instead.
    const auto compact = [](const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); };
    // {"a":1,"b":"x"} becomes the lines {, "a": 1, then "b": "x" and }, with the members indented
    // by two spaces. The separator goes before each member, so no comma trails the last one; an
    // empty object gives {} on one line.
    std::string text = "{";
    const char* separator = "\n";
    for (const auto& [key, value] : values.items()) {
        text += fmt::format("{}  {}: {}", separator, compact(Json(key)), compact(value));
        separator = ",\n";
    }
    text += values.empty() ? "}\n" : "\n}\n";
    return text;
}

void Put(std::string_view key, Json value) {
    // Loading comes first even for a write: otherwise the later load would replace the new value
    // with the file's contents.
    Store& store = Loaded();
    store.values[std::string(key)] = std::move(value);
    store.isDirty = true;
}

}  // namespace

int SettingsStore::GetInt(std::string_view key, int defaultValue) {
    const Json* value = Find(key);
    if (!value) return defaultValue;
    // Covers signed and unsigned values but not floats, so 3.0 reads as the default here, unlike
    // in JsonValues::ToInt. 3000000000 is an integer but above the int maximum of 2147483647, so
    // it is reported and the default returned.
    if (value->is_number_integer()) {
        if (value->is_number_unsigned()) {
            const auto number = value->get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(number);
        } else {
            const auto number = value->get<std::int64_t>();
            if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
                return static_cast<int>(number);
            }
        }
    }
    ReportWrongType(key, "an integer", *value);
    return defaultValue;
}

void SettingsStore::SetInt(std::string_view key, int value) { Put(key, value); }

float SettingsStore::GetFloat(std::string_view key, float defaultValue) {
    const Json* value = Find(key);
    if (!value) return defaultValue;
    // An integer reads as a float too: hand-written files often drop the ".0".
    if (value->is_number()) {
        const auto number = value->get<float>();
        // A number such as 1e300 is valid JSON but has no finite float, so it falls through to the
        // report and the default.
        if (std::isfinite(number)) return number;
    }
    ReportWrongType(key, "a number within float range", *value);
    return defaultValue;
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    // The JSON writer would store such a value as null, and the next run would read the default
    // instead.
    if (!std::isfinite(value)) {
        Log::Error("Settings key '{}': refusing {} (not storable); keeping the old value", key, value);
        return;
    }
    Put(key, value);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) {
    const Json* value = Find(key);
    if (!value) return std::string(defaultValue);
    if (value->is_string()) return value->get<std::string>();
    ReportWrongType(key, "a string", *value);
    return std::string(defaultValue);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool SettingsStore::HasKey(std::string_view key) { return Find(key) != nullptr; }

void SettingsStore::DeleteKey(std::string_view key) {
    Store& store = Loaded();
    const auto found = store.values.find(key);
    // Deleting an absent key leaves the store clean, so it causes no write.
    if (found == store.values.end()) return;
    store.values.erase(found);
    store.isDirty = true;
}

void SettingsStore::DeleteAll() {
    Store& store = Loaded();
    // Only memory is emptied; the file keeps its old contents until Save succeeds.
    store.values = Json::object();
    store.isDirty = true;
}

FileResult SettingsStore::Save() {
    Store& store = TheStore();
    FileResult result;
    result.path = store.isLoaded ? store.file : DataFolder::Path() / FILE_NAME;
    // A clean store counts as saved even when writing is blocked, since there is nothing to lose.
    if (!store.isDirty) {
        result.ok = true;
        return result;
    }
    // Load has already logged the cause, so this only returns it. The store stays dirty.
    if (!store.blockedReason.empty()) {
        result.error = fmt::format("Settings are not saved in this run: {}", store.blockedReason);
        return result;
    }
    // The folder may not exist yet, as loading does not create it.
    const FileResult folder = DataFolder::Ensure();
    if (!folder) {
        Log::Error("Settings not saved: {}", folder.error);
        // On this failure the result's path is the folder, not the settings file.
        return folder;
    }
    const std::string text = FileText(store.values);
    result = WriteFileAtomically(store.file, text);
    if (result) {
        store.isDirty = false;
    } else {
        Log::Error("Settings not saved: {}", result.error);
    }
    return result;
}

bool SettingsStore::IsDirty() { return TheStore().isDirty; }

// A fresh Store also drops the blocked state and the list of reported keys, so saving is possible
// again and warnings can repeat.
void SettingsStore::ResetForTests() { TheStore() = Store{}; }
