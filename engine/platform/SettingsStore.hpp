#pragma once

#include "engine/platform/AtomicFile.hpp"

#include <string>
#include <string_view>

// A small key/value store of integers, floats and strings, kept as "settings.json" in the data
// folder. Loaded on first use; setters only change memory and mark the store dirty, Save() writes
// the file atomically. The application saves at quit; the game saves where a value must survive a
// crash. A value of another type than asked for reads as the default.
// Main thread only.
class SettingsStore {
public:
    static constexpr std::string_view FILE_NAME = "settings.json";

    [[nodiscard]] static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0.f);
    // JSON has no NaN or infinity: such a value is refused (logged) and the old one kept.
    static void SetFloat(std::string_view key, float value);
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    [[nodiscard]] static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the file when something changed since the last write. On failure the values stay in
    // memory and the store stays dirty, so a later Save can try again.
    static FileResult Save();
    [[nodiscard]] static bool IsDirty();

    // Forgets everything in memory (unsaved changes too); the next call loads the file again from
    // the data folder as it is then.
    static void ResetForTests();
};
