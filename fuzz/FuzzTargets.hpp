#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// One entry per file format the game reads from outside: each takes any bytes as that file's
// content, must not crash, hang or leak, and checks what must hold for every input (a state read
// back after writing is the same state). Built as libFuzzer programs by fuzz/CMakeLists.txt and
// replayed over fuzz/corpus by the normal tests.
namespace FuzzTargets {

using Target = int (*)(const std::uint8_t* data, std::size_t size);

// The save file, through the loader, the range checks and a write and read back.
int SaveFile(const std::uint8_t* data, std::size_t size);
// settings.json in a data folder of its own, read, changed, written and read again.
int SettingsFile(const std::uint8_t* data, std::size_t size);
// remote-config.json, and the same bytes as a command-line override.
int RemoteConfigFile(const std::uint8_t* data, std::size_t size);
// Any data asset, through every tuning-table loader, the environment reader and the art density table.
int DataAssetFile(const std::uint8_t* data, std::size_t size);
// A translation table, as the current language's file.
int TranslationFile(const std::uint8_t* data, std::size_t size);
// Any bytes as the shop's table, under a save holding a career: a table that cannot be read never
// changes the save file, whatever the run does.
int DamagedShopTable(const std::uint8_t* data, std::size_t size);
// settings.json as the window reads it: the remembered rectangle, placed on several desktops.
int WindowSettingsFile(const std::uint8_t* data, std::size_t size);
// A replay file: read, and what is read written and read back to the same race.
int ReplayFile(const std::uint8_t* data, std::size_t size);

struct Named {
    std::string_view name;
    Target target;
};
// Every target by the name of its corpus folder.
inline constexpr Named ALL[] = {
    {"save", SaveFile},     {"settings", SettingsFile},       {"remote", RemoteConfigFile},
    {"assets", DataAssetFile}, {"translations", TranslationFile}, {"damaged", DamagedShopTable},
    {"window", WindowSettingsFile}, {"replay", ReplayFile},
};

}  // namespace FuzzTargets
