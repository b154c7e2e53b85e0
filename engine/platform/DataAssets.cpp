/*
 * Loads JSON and text files from the data folder, keeps them in a cache and gives typed, checked
 * access to the JSON. The four load functions go through Lookup, which checks the name, reads the
 * file once and remembers the result or the error. A DataAsset is a light view: a shared pointer
 * to the parsed document, a pointer to one object inside it and the path to that object for
 * messages. Its getters throw DataAssetError when a member is missing or has the wrong type. The
 * cache and the root override are shared by the whole process and have no lock.
 */
#include "engine/platform/DataAssets.hpp"

#include "engine/platform/JsonValues.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/AssetLocator.hpp"
#include "engine/platform/AtomicFile.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <map>

using Json = nlohmann::ordered_json;

// Shared by all views of one file. Views hold plain pointers into `json`, so it must not change
// once the first view exists.
struct DataAsset::Document {
    std::string name;
    // Relative to the assets folder, for messages: "data/ShopSettingsData.json".
    std::string file;
    Json json;
};

namespace {

// Separate from AssetLocator's override: this one moves only what DataAssets reads and wins over
// the located folder.
std::optional<std::filesystem::path>& RootOverride() {
    static std::optional<std::filesystem::path> root;
    return root;
}

// A loaded asset or text, or the error it gave; a failure is kept so that it is logged only once.
struct Entry {
    // After a lookup either the member for the requested kind is set and `error` is empty, or
    // neither is set and `error` says why.
    std::optional<DataAsset> asset;
    std::optional<std::string> text;
    std::string error;
};

// Load and LoadText return references into these entries. A map keeps them valid while others are
// added; only ClearCache ends them.
std::map<std::string, Entry, std::less<>>& Cache() {
    static std::map<std::string, Entry, std::less<>> cache;
    return cache;
}

using JsonValues::Describe;

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is what a reader needs.
std::string WithoutExceptionTag(std::string_view message) {
    if (message.starts_with('[')) {
        const auto end = message.find("] ");
        if (end != std::string_view::npos) message.remove_prefix(end + 2);
    }
    return std::string(message);
}

enum class Kind { Json, Text };

// Gives the cached entry for a name, filling it at the first request. It does not throw for a bad
// name or file: the callers look at the entry and decide whether to throw or to pass the error on.
Entry& Lookup(std::string_view name, Kind kind) {
    auto& cache = Cache();
    if (std::string problem = DataAssets::CheckName(name); !problem.empty()) {
        // A refused name gets a key of its own and no path is built from it, so asking again finds
        // the stored error and logs nothing.
        const std::string key = fmt::format("invalid:{}", name);
        auto found = cache.find(key);
        if (found != cache.end()) return found->second;
        Entry& entry = cache[key];
        entry.error = std::move(problem);
        Log::Error("{}", entry.error);
        return entry;
    }
    const std::string relative = fmt::format("data/{}{}", name, kind == Kind::Json ? ".json" : ".txt");
    const std::filesystem::path file = DataAssets::Root() / relative;
    // The key is the full path, so after a change of root the same name means another entry, and
    // the .json and .txt of one name stay apart.
    const std::string key = file.string();
    if (auto found = cache.find(key); found != cache.end()) return found->second;

    // The entry exists before the read, so a failure is remembered too: a file repaired on disk is
    // seen only after ClearCache.
    Entry& entry = cache[key];
    const FileReadResult read = ReadWholeFile(file);
    if (!read.ok) {
        entry.error = fmt::format("Data asset '{}': {}", name, read.error);
    } else if (kind == Kind::Text) {
        std::string_view text = read.text;
        // Drops a UTF-8 byte order mark, which would otherwise show up as part of the text.
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        entry.text = std::string(text);
    } else {
        entry.asset = DataAsset::Parse(name, relative, read.text, entry.error);
    }
    if (!entry.error.empty()) Log::Error("{}", entry.error);
    return entry;
}

}  // namespace

// `ownNode` must point to an object inside the shared document. Holding the document keeps that
// pointer valid, so a copied view outlives ClearCache.
DataAsset::DataAsset(std::shared_ptr<const Document> sharedDocument, const Json* ownNode, std::string ownPath)
    : document(std::move(sharedDocument)), node(ownNode), path(std::move(ownPath)) {}

const std::string& DataAsset::Name() const { return document->name; }

std::optional<DataAsset> DataAsset::Parse(std::string_view name, std::string_view file, std::string_view text,
                                          std::string& error) {
    auto document = std::make_shared<Document>();
    document->name = std::string(name);
    document->file = std::string(file);
    // Lookup takes an empty error as success, so text left from an earlier call must not remain.
    error.clear();
    // Comments are allowed: the tuning tables are written by hand and deserve notes.
    std::optional<Json> parsed = JsonValues::Parse<Json>(text, error, true);
    if (!parsed) {
        error = fmt::format("Data asset '{}' ({}) is not valid JSON: {}", name, file, WithoutExceptionTag(error));
        return std::nullopt;
    }
    document->json = std::move(*parsed);
    if (!document->json.is_object()) {
        error = fmt::format("Data asset '{}' ({}): the top level should be an object, found {}", name, file,
                            Describe(document->json));
        return std::nullopt;
    }
    // Taken before the move empties `document`. The Document itself stays where it is, so the
    // pointer remains good.
    const Json* root = &document->json;
    return DataAsset(std::move(document), root, {});
}

std::string DataAsset::Owner() const { return fmt::format("{} ({})", document->name, document->file); }

std::string DataAsset::Where() const {
    if (path.empty()) return Owner();
    return fmt::format("{}, member '{}'", Owner(), path);
}

// Builds the path shown in messages: "price" at the top level, "items[2].price" in a view whose
// path is "items[2]".
std::string DataAsset::MemberPath(std::string_view member) const {
    return path.empty() ? std::string(member) : fmt::format("{}.{}", path, member);
}

// A member whose value is null counts as present. The node is known to be an object, as Parse,
// Object and ObjectArray refuse anything else.
bool DataAsset::Has(std::string_view member) const { return node->contains(member); }

std::vector<std::string> DataAsset::MemberNames() const {
    std::vector<std::string> names;
    for (const auto& item : node->items()) names.push_back(item.key());
    return names;
}

// The reference points into the shared document, so Object can keep its address for a child view.
const Json& DataAsset::Member(std::string_view member) const {
    const auto found = node->find(member);
    if (found == node->end()) {
        throw DataAssetError(fmt::format("{}: member '{}' is missing", Owner(), MemberPath(member)));
    }
    return *found;
}

namespace {

[[noreturn]] void WrongType(std::string_view owner, const std::string& memberPath, std::string_view wanted,
                            const Json& value) {
    throw DataAssetError(
        fmt::format("{}: member '{}' should be {}, found {}", owner, memberPath, wanted, Describe(value)));
}

int ToInt(std::string_view owner, const std::string& memberPath, const Json& value) {
    if (const std::optional<int> number = JsonValues::ToInt(value)) return *number;
    WrongType(owner, memberPath, "an integer", value);
}

float ToFloat(std::string_view owner, const std::string& memberPath, const Json& value) {
    if (value.is_number()) {
        // Whole numbers are accepted too, so 3 reads as 3.0. A value that is not finite as a float
        // is refused like a wrong type.
        const auto number = value.get<float>();
        if (std::isfinite(number)) return number;
    }
    WrongType(owner, memberPath, "a number", value);
}

std::string ToString(std::string_view owner, const std::string& memberPath, const Json& value) {
    if (!value.is_string()) WrongType(owner, memberPath, "a string", value);
    return value.get<std::string>();
}

// Converts all items or throws at the first bad one. The index goes into the path, so a bad third
// item of "prices" is reported as "prices[2]". An empty array gives an empty vector.
template <class T, class Convert>
std::vector<T> ToArray(std::string_view owner, const std::string& memberPath, const Json& value,
                       std::string_view wanted, Convert convert) {
    if (!value.is_array()) WrongType(owner, memberPath, wanted, value);
    std::vector<T> items;
    items.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        items.push_back(convert(owner, fmt::format("{}[{}]", memberPath, i), value[i]));
    }
    return items;
}

}  // namespace

int DataAsset::Int(std::string_view member) const { return ToInt(Owner(), MemberPath(member), Member(member)); }

float DataAsset::Float(std::string_view member) const { return ToFloat(Owner(), MemberPath(member), Member(member)); }

std::string DataAsset::String(std::string_view member) const {
    return ToString(Owner(), MemberPath(member), Member(member));
}

bool DataAsset::Bool(std::string_view member) const {
    const Json& value = Member(member);
    // Nothing is converted: 0, 1 and "true" are refused.
    if (!value.is_boolean()) WrongType(Owner(), MemberPath(member), "true or false", value);
    return value.get<bool>();
}

std::vector<int> DataAsset::IntArray(std::string_view member) const {
    return ToArray<int>(Owner(), MemberPath(member), Member(member), "an array of integers", ToInt);
}

std::vector<float> DataAsset::FloatArray(std::string_view member) const {
    return ToArray<float>(Owner(), MemberPath(member), Member(member), "an array of numbers", ToFloat);
}

std::vector<std::string> DataAsset::StringArray(std::string_view member) const {
    return ToArray<std::string>(Owner(), MemberPath(member), Member(member), "an array of strings", ToString);
}

DataAsset DataAsset::Object(std::string_view member) const {
    const Json& value = Member(member);
    if (!value.is_object()) WrongType(Owner(), MemberPath(member), "an object", value);
    // The child shares the document instead of copying its part of the JSON, and carries the
    // longer path for its own messages.
    return DataAsset(document, &value, MemberPath(member));
}

std::vector<DataAsset> DataAsset::ObjectArray(std::string_view member) const {
    const Json& value = Member(member);
    const std::string memberPath = MemberPath(member);
    if (!value.is_array()) WrongType(Owner(), memberPath, "an array of objects", value);
    std::vector<DataAsset> records;
    records.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::string itemPath = fmt::format("{}[{}]", memberPath, i);
        // Checked item by item, so that each view handed out stands on an object, as Has and
        // Member need.
        if (!value[i].is_object()) WrongType(Owner(), itemPath, "an object", value[i]);
        records.push_back(DataAsset(document, &value[i], std::move(itemPath)));
    }
    return records;
}

std::filesystem::path DataAssets::Root() {
    if (RootOverride()) return *RootOverride();
    return AssetLocator::Root();
}

void DataAssets::SetRoot(const std::filesystem::path& root) {
    if (root.empty()) {
        RootOverride().reset();
    } else {
        RootOverride() = root;
    }
}

// The reference lasts until ClearCache; a caller that needs the asset longer should copy it, which
// shares the document.
const DataAsset& DataAssets::Load(std::string_view name) {
    const Entry& entry = Lookup(name, Kind::Json);
    if (!entry.asset) throw DataAssetError(entry.error);
    return *entry.asset;
}

std::optional<DataAsset> DataAssets::TryLoad(std::string_view name, std::string& error) {
    const Entry& entry = Lookup(name, Kind::Json);
    // Empty on success. A remembered failure gives its text again at each call, though it was
    // logged only once.
    error = entry.error;
    return entry.asset;
}

const std::string& DataAssets::LoadText(std::string_view name) {
    const Entry& entry = Lookup(name, Kind::Text);
    if (!entry.text) throw DataAssetError(entry.error);
    return *entry.text;
}

std::optional<std::string> DataAssets::TryLoadText(std::string_view name, std::string& error) {
    const Entry& entry = Lookup(name, Kind::Text);
    error = entry.error;
    return entry.text;
}

std::string DataAssets::NameProblem(std::string_view name) {
    if (name.empty()) return "it is empty";
    if (name.find('\0') != std::string_view::npos) return "it contains a NUL character";
    if (name.find('\\') != std::string_view::npos) return "use '/' between folders";
    if (name.starts_with('/')) return "it must be relative to the data folder";
    std::size_t start = 0;
    // `<=` lets a trailing slash be caught: for "a/" the second round starts at 2, the size, and
    // finds an empty part. For "a/b" the start passes from 2 to 4, beyond the size of 3, and the
    // loop ends.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty()) return "it has an empty folder name";
        if (part == "." || part == "..") return "'.' and '..' are not allowed";
        start = end + 1;
    }
    return {};
}

std::string DataAssets::CheckName(std::string_view name) {
    const std::string problem = NameProblem(name);
    return problem.empty() ? problem : fmt::format("Data asset name '{}' refused: {}", name, problem);
}

// Ends the references given out by Load and LoadText. Failures are forgotten as well, so the next
// request reads the file again and may log again.
void DataAssets::ClearCache() { Cache().clear(); }
