#pragma once

#include "ads/OnlineParam.hpp"

#include <string_view>

// The remote configuration, kept on this machine: "remote-config.json" in the data folder, a flat
// object of key -> whole number (or a string holding one), read once per run, plus overrides from
// the command line, which win. A key without a value, or with a value that is not a whole number,
// reads as the parameter's default. Main thread only.
class RemoteConfig {
public:
    static constexpr std::string_view FILE_NAME = "remote-config.json";

    [[nodiscard]] static int OnlineParametersInt(const OnlineParam& param);

    // "KEY=VALUE", as given on the command line. False, changing nothing, without a key or '=',
    // or when VALUE is not a whole number.
    static bool SetOverride(std::string_view keyEqualsValue);
    static void ClearOverrides();

    // Drops the overrides and what was read; the next lookup reads the file again.
    static void ResetForTests();
};
