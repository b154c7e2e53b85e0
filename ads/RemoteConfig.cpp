#include "ads/RemoteConfig.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/DataAssets.hpp"
#include "engine/platform/DataFolder.hpp"

#include <charconv>
#include <map>
#include <optional>
#include <string>

namespace {

struct Store {
    bool isFileRead = false;
    std::optional<DataAsset> file;
    std::map<std::string, std::string, std::less<>> overrides;
    // Values already worked out, so the track generator's per-ramp lookups allocate nothing.
    std::map<std::string, int, std::less<>> resolved;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::optional<int> WholeNumber(std::string_view text) {
    text = Trimmed(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

const std::optional<DataAsset>& File() {
    Store& store = TheStore();
    if (store.isFileRead) return store.file;
    store.isFileRead = true;
    const auto path = DataFolder::Path() / std::string(RemoteConfig::FILE_NAME);
    const FileReadResult read = ReadWholeFile(path);
    // No file is the normal case: every parameter keeps its default.
    if (!read.ok) {
        if (read.failure != ReadFailure::Missing) Log::Warn("Remote configuration ignored: {}", read.error);
        return store.file;
    }
    std::string error;
    store.file = DataAsset::Parse("remote configuration", path.string(), read.text, error);
    if (!store.file) Log::Warn("Remote configuration ignored: {}", error);
    return store.file;
}

std::optional<int> FileValue(const std::string& key) {
    const auto& file = File();
    if (!file || !file->Has(key)) return std::nullopt;
    try {
        return file->Int(key);
    } catch (const DataAssetError&) {
    }
    std::optional<int> value;
    try {
        value = WholeNumber(file->String(key));
    } catch (const DataAssetError&) {
    }
    if (!value) Log::Warn("Remote configuration: '{}' is not a whole number; using its default", key);
    return value;
}

}  // namespace

int RemoteConfig::OnlineParametersInt(const OnlineParam& param) {
    Store& store = TheStore();
    if (const auto known = store.resolved.find(param.Key); known != store.resolved.end()) return known->second;
    std::optional<int> value;
    if (const auto found = store.overrides.find(param.Key); found != store.overrides.end()) {
        value = WholeNumber(found->second);
    } else {
        value = FileValue(param.Key);
    }
    if (!value) {
        value = WholeNumber(param.DefaultValue);
        if (!value) Log::Error("Remote parameter '{}' has a default that is not a whole number: '{}'", param.Key, param.DefaultValue);
    }
    int resolved = value.value_or(0);
    if (resolved < param.Lowest || resolved > param.Highest) {
        const int held = std::clamp(resolved, param.Lowest, param.Highest);
        Log::Warn("Remote parameter '{}' is {}, outside {}..{}; using {}", param.Key, resolved, param.Lowest,
                  param.Highest, held);
        resolved = held;
    }
    return store.resolved[param.Key] = resolved;
}

bool RemoteConfig::SetOverride(std::string_view keyEqualsValue) {
    const std::size_t equals = keyEqualsValue.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view key = Trimmed(keyEqualsValue.substr(0, equals));
    if (key.empty() || !WholeNumber(keyEqualsValue.substr(equals + 1))) return false;
    TheStore().overrides[std::string(key)] = std::string(keyEqualsValue.substr(equals + 1));
    TheStore().resolved.clear();
    return true;
}

void RemoteConfig::ClearOverrides() {
    TheStore().overrides.clear();
    TheStore().resolved.clear();
}

void RemoteConfig::ResetForTests() { TheStore() = Store{}; }
