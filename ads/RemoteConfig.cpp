/*
 * Works out whole-number tuning values. OnlineParametersInt looks for an override, then the file,
 * then the parameter's default, holds the result within the parameter's range and keeps it in
 * m_Resolved. The file is read on the first lookup that needs it. A change to the overrides must
 * empty m_Resolved, or lookups would go on returning the old values.
 */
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

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::optional<int> WholeNumber(std::string_view text) {
    text = Trimmed(text);
    // from_chars refuses a leading plus, so it is dropped first: " +12 " reads as 12.
    if (text.starts_with('+')) text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must reach the end of the text, so "12x" and "1.5" are refused rather than read as
    // 12 and 1; so is a number too large for an int.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

const std::optional<DataAsset>& RemoteConfig::File() {
    if (m_IsFileRead) return m_File;
    // Set before the read, so a missing or broken file is neither read nor warned about again.
    m_IsFileRead = true;
    const auto path = DataFolder::Path() / std::string(FILE_NAME);
    const FileReadResult read = ReadWholeFile(path);
    // No file is the normal case: every parameter keeps its default.
    if (!read.ok) {
        if (read.failure != ReadFailure::Missing) Log::Warn("Remote configuration ignored: {}", read.error);
        return m_File;
    }
    std::string error;
    m_File = DataAsset::Parse("remote configuration", path.string(), read.text, error);
    if (!m_File) Log::Warn("Remote configuration ignored: {}", error);
    return m_File;
}

std::optional<int> RemoteConfig::FileValue(const std::string& key) {
    const auto& file = File();
    if (!file || !file->Has(key)) return std::nullopt;
    try {
        return file->Int(key);
    } catch (const DataAssetError&) {
    }
    // Reached when the value could not be had as an int; a number written as a string gets its
    // chance here.
    std::optional<int> value;
    try {
        value = WholeNumber(file->String(key));
    } catch (const DataAssetError&) {
    }
    if (!value) Log::Warn("Remote configuration: '{}' is not a whole number; using its default", key);
    return value;
}


int RemoteConfig::OnlineParametersInt(const OnlineParam& param) {
    if (const auto known = m_Resolved.find(param.Key); known != m_Resolved.end()) return known->second;
    std::optional<int> value;
    if (const auto found = m_Overrides.find(param.Key); found != m_Overrides.end()) {
        value = WholeNumber(found->second);
    } else {
        value = FileValue(param.Key);
    }
    if (!value) {
        value = WholeNumber(param.DefaultValue);
        if (!value) Log::Error("Remote parameter '{}' has a default that is not a whole number: '{}'", param.Key, param.DefaultValue);
    }
    int resolved = value.value_or(0);
    // The default is held to the range too. With a range of 10..60, a value of 5 becomes 10.
    if (resolved < param.Lowest || resolved > param.Highest) {
        const int held = std::clamp(resolved, param.Lowest, param.Highest);
        Log::Warn("Remote parameter '{}' is {}, outside {}..{}; using {}", param.Key, resolved, param.Lowest,
                  param.Highest, held);
        resolved = held;
    }
    return m_Resolved[param.Key] = resolved;
}

bool RemoteConfig::SetOverride(std::string_view keyEqualsValue) {
    const std::size_t equals = keyEqualsValue.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view key = Trimmed(keyEqualsValue.substr(0, equals));
    // The value is checked here but its range is not: the range belongs to the parameter and is
    // applied at lookup.
    if (key.empty() || !WholeNumber(keyEqualsValue.substr(equals + 1))) return false;
    m_Overrides[std::string(key)] = std::string(keyEqualsValue.substr(equals + 1));
    m_Resolved.clear();
    return true;
}

void RemoteConfig::ClearOverrides() {
    m_Overrides.clear();
    m_Resolved.clear();
}

void RemoteConfig::ResetForTests() { Services::Remake<RemoteConfig>(); }
