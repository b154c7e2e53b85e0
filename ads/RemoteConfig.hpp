#pragma once

#include "ads/OnlineParam.hpp"
#include "base/Services.hpp"
#include "engine/platform/DataAssets.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The remote configuration, kept on this machine: "remote-config.json" in the data folder, a flat
// object of key -> whole number (or a string holding one), read once per run, plus overrides from
// the command line, which win. A key without a value, or with a value that is not a whole number,
// reads as the parameter's default. One object, made with the game's services
// (RemoteConfig::Instance()). Main thread only.
class RemoteConfig : public Service<RemoteConfig> {
public:
    static constexpr std::string_view FILE_NAME = "remote-config.json";

    [[nodiscard]] int OnlineParametersInt(const OnlineParam& param);

    // "KEY=VALUE", as given on the command line. False, changing nothing, without a key or '=',
    // or when VALUE is not a whole number.
    bool SetOverride(std::string_view keyEqualsValue);
    void ClearOverrides();

    // Puts the configuration back as made: no overrides, nothing read; the next lookup reads the
    // file again.
    static void ResetForTests();

private:
    const std::optional<DataAsset>& File();
    std::optional<int> FileValue(const std::string& key);

    bool m_IsFileRead = false;
    std::optional<DataAsset> m_File;
    std::map<std::string, std::string, std::less<>> m_Overrides;
    // Values already worked out, so the track generator's per-ramp lookups allocate nothing.
    std::map<std::string, int, std::less<>> m_Resolved;
};
