#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A data asset that is missing, malformed, or lacks a member of the right type. The message names
// the asset's file and the member. Loaders catch it when they load; it never reaches the frame loop.
class DataAssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A read-only view of one JSON data asset, or of a record nested in one. Copies are cheap and share
// the parsed document. Every reader throws DataAssetError on a missing member or a wrong type.
class DataAsset {
public:
    // The asset's name, as passed to DataAssets::Load ("VanityItems/VanityLoader").
    [[nodiscard]] const std::string& Name() const;
    // The asset and its file, with the nested record's path if any: "ShopSettingsData
    // (data/ShopSettingsData.json), member 'levels[2]'". Loaders use it in their own messages.
    [[nodiscard]] std::string Where() const;

    [[nodiscard]] bool Has(std::string_view member) const;
    // Member names in file order.
    [[nodiscard]] std::vector<std::string> MemberNames() const;

    // An integer; a number with no fraction (3.0) counts, 2.5 does not.
    [[nodiscard]] int Int(std::string_view member) const;
    [[nodiscard]] float Float(std::string_view member) const;
    [[nodiscard]] std::string String(std::string_view member) const;
    [[nodiscard]] bool Bool(std::string_view member) const;
    [[nodiscard]] std::vector<int> IntArray(std::string_view member) const;
    [[nodiscard]] std::vector<float> FloatArray(std::string_view member) const;
    [[nodiscard]] std::vector<std::string> StringArray(std::string_view member) const;
    [[nodiscard]] DataAsset Object(std::string_view member) const;
    [[nodiscard]] std::vector<DataAsset> ObjectArray(std::string_view member) const;

    // Parses JSON text as the asset `name` read from `file` (the file is only used in messages);
    // the top level must be an object. Never throws: nullopt and the reason in `error`.
    static std::optional<DataAsset> Parse(std::string_view name, std::string_view file, std::string_view text,
                                          std::string& error);

private:
    struct Document;

    DataAsset(std::shared_ptr<const Document> sharedDocument, const nlohmann::ordered_json* ownNode,
              std::string ownPath);

    // The member's value; throws when it is missing.
    [[nodiscard]] const nlohmann::ordered_json& Member(std::string_view member) const;
    [[nodiscard]] std::string MemberPath(std::string_view member) const;
    // "ShopSettingsData (data/ShopSettingsData.json)".
    [[nodiscard]] std::string Owner() const;

    std::shared_ptr<const Document> document;
    const nlohmann::ordered_json* node;
    // Empty for the asset itself, "levels[2]" for a record nested in it.
    std::string path;
};

// Data assets by name: "<assets>/data/<name>.json" (and ".txt" for text assets), read once and kept
// for the run. The assets folder is SetRoot's (tests give data of their own), else the game's
// asset folder (AssetLocator). Names are relative paths with "/" between folders; absolute names,
// "..", "." and empty parts are refused. A failure is logged once and remembered: asking again gives
// the same error without reading or logging again. Main thread only.
class DataAssets {
public:
    [[nodiscard]] static std::filesystem::path Root();
    // An empty path goes back to the game's asset folder.
    static void SetRoot(const std::filesystem::path& root);

    // The cached asset; the reference stays valid until ClearCache. Throws DataAssetError.
    static const DataAsset& Load(std::string_view name);
    // The same without throwing: nullopt and the reason in `error`.
    static std::optional<DataAsset> TryLoad(std::string_view name, std::string& error);

    // The text asset's bytes (a leading UTF-8 byte order mark removed). Throws DataAssetError.
    static const std::string& LoadText(std::string_view name);
    static std::optional<std::string> TryLoadText(std::string_view name, std::string& error);

    // Empty when the name is acceptable, else the reason.
    [[nodiscard]] static std::string CheckName(std::string_view name);
    // The same rules for any name relative to a folder: empty when acceptable, else only the
    // reason ("'.' and '..' are not allowed").
    [[nodiscard]] static std::string NameProblem(std::string_view name);

    // Forgets loaded assets and remembered failures; references from Load dangle afterwards.
    static void ClearCache();
};
