/*
 * Turns a broken rule about an asset's member into a DataAssetError that says where the fault is
 * and what is wrong. The checks pass silently or end in Fail, which builds the message and throws,
 * so a loader that gets past a check can rely on it. Loaders read a value first and then pass it
 * in with the asset it came from, because that asset's Where() supplies the location.
 */
#include "data/AssetRules.hpp"

#include <fmt/format.h>

void AssetRules::Fail(const DataAsset& asset, std::string_view member, std::string_view reason) {
    // A nested record reads "Asset (file), member 'path'": name the member by its full path, as the
    // asset's own readers do.
    const std::string where = asset.Where();
    // With where = "T (f), member 'a[2]'" and member "x", `nested` is the index of the comma, the
    // path is a[2], and the message starts "T (f): member 'a[2].x'".
    constexpr std::string_view NESTED = ", member '";
    const std::size_t nested = where.find(NESTED);
    if (nested != std::string::npos && where.ends_with('\'')) {
        const std::size_t pathStart = nested + NESTED.size();
        // The length leaves out the closing quote, which the ends_with test has just made sure is
        // there.
        const std::string path = where.substr(pathStart, where.size() - 1 - pathStart);
        throw DataAssetError(fmt::format("{}: member '{}.{}' {}", where.substr(0, nested), path, member, reason));
    }
    throw DataAssetError(fmt::format("{}: member '{}' {}", where, member, reason));
}

int AssetRules::EnumByName(const DataAsset& asset, std::string_view member,
                           std::span<const std::string_view> names) {
    const std::string text = asset.String(member);
    // The match is exact, case included, and the first equal name wins. Callers cast this index to
    // an enum, so `names` must follow the enum's order.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) return static_cast<int>(i);
    }
    // Fail is [[noreturn]], so no return value is needed here.
    Fail(asset, member, fmt::format("should be one of {}, found \"{}\"", fmt::join(names, ", "), text));
}

void AssetRules::RequireArtName(const DataAsset& asset, std::string_view member, std::string_view name) {
    if (std::string problem = DataAssets::NameProblem(name); !problem.empty()) {
        Fail(asset, member, fmt::format("\"{}\" is not a picture's name inside the art folder: {}", name, problem));
    }
}

void AssetRules::RequireNotEmpty(const DataAsset& asset, std::string_view member, std::size_t size) {
    if (size == 0) Fail(asset, member, "is empty");
}

void AssetRules::RequireLength(const DataAsset& asset, std::string_view member, std::size_t size,
                               std::size_t expected, std::string_view expectedWhat) {
    if (size != expected) {
        Fail(asset, member, fmt::format("has {} entries, should have {} ({})", size, expected, expectedWhat));
    }
}

void AssetRules::RequireAtLeast(const DataAsset& asset, std::string_view member, const std::vector<int>& values,
                                int lowest) {
    // Stops at the first low value and puts its index in the member's name: {3, 0} against 1
    // reports member[1]. An empty list passes, so pair this with RequireNotEmpty where emptiness
    // matters.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] < lowest) {
            Fail(asset, fmt::format("{}[{}]", member, i), fmt::format("is {}, should be at least {}", values[i], lowest));
        }
    }
}

void AssetRules::RequireAtLeast(const DataAsset& asset, std::string_view member, const std::vector<float>& values,
                                float lowest) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] < lowest) {
            Fail(asset, fmt::format("{}[{}]", member, i), fmt::format("is {}, should be at least {}", values[i], lowest));
        }
    }
}

void AssetRules::RequireAtLeast(const DataAsset& asset, std::string_view member, int value, int lowest) {
    if (value < lowest) Fail(asset, member, fmt::format("is {}, should be at least {}", value, lowest));
}

void AssetRules::RequireAtLeast(const DataAsset& asset, std::string_view member, float value, float lowest) {
    if (value < lowest) Fail(asset, member, fmt::format("is {}, should be at least {}", value, lowest));
}
