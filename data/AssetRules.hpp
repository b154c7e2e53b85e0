#pragma once

#include "engine/platform/DataAssets.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Checks shared by the loaders of the tuning tables: each failure throws DataAssetError naming the
// asset and the member, so a bad table stops at load instead of dividing by zero in a race later.
class AssetRules {
public:
    [[noreturn]] static void Fail(const DataAsset& asset, std::string_view member, std::string_view reason);

    // The member's text as one of `names`; its index in `names`.
    [[nodiscard]] static int EnumByName(const DataAsset& asset, std::string_view member,
                                        std::span<const std::string_view> names);

    // Arrays indexed by engine-class level must cover every level and hold no empty table.
    static void RequireNotEmpty(const DataAsset& asset, std::string_view member, std::size_t size);
    static void RequireLength(const DataAsset& asset, std::string_view member, std::size_t size,
                              std::size_t expected, std::string_view expectedWhat);
    static void RequireAtLeast(const DataAsset& asset, std::string_view member, const std::vector<int>& values,
                               int lowest);
    static void RequireAtLeast(const DataAsset& asset, std::string_view member, const std::vector<float>& values,
                               float lowest);
    static void RequireAtLeast(const DataAsset& asset, std::string_view member, int value, int lowest);
    static void RequireAtLeast(const DataAsset& asset, std::string_view member, float value, float lowest);
    // A picture's name inside the art folder: relative, "/" between folders, no "." or "..".
    static void RequireArtName(const DataAsset& asset, std::string_view member, std::string_view name);
};
