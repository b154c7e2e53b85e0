/*
 * Answers term lookups from two in-memory tables, the current language's and then English, held in
 * one static state with the set of problems already logged. Loading is lazy: the first lookup
 * reads English and, unless SetLanguage has run before, asks the system for the language. A bad
 * code, file or entry becomes a single warning and a gap in a table, which the lookup fills from
 * English or with the key.
 */
#include "engine/platform/Translations.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/DataAssets.hpp"
#include "engine/platform/JsonValues.hpp"
#include "engine/platform/SystemLanguage.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <set>

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
    // Unset until SetLanguage or Ready fills it. An empty `current` could not say the same, since
    // English and a failed load leave that table empty too.
    std::optional<std::string> language;
    Table current;
    Table english;
    bool isEnglishLoaded = false;
    // Keys start with the kind of problem ("file:", "term:"), so a term and a file of the same
    // name do not silence each other.
    std::set<std::string, std::less<>> reported;
};

State& TheState() {
    static State state;
    return state;
}

// Logs `message` the first time `key` is reported, so a lookup in every frame logs once.
template <class... Args>
void ReportOnce(std::string key, fmt::format_string<Args...> format, Args&&... args) {
    auto& reported = TheState().reported;
    if (!reported.insert(std::move(key)).second) return;
    Log::Warn(format, std::forward<Args>(args)...);
}

// The code becomes a file name and may come from the environment. Refusing dots and slashes keeps
// it a single name inside the loc folder: "../en" fails here.
bool IsPlainCode(std::string_view code) {
    if (code.empty()) return false;
    return code.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") ==
           std::string_view::npos;
}

// An unusable table is logged and reads as empty, so every term falls back instead of failing.
Table LoadTable(std::string_view code) {
    Table table;
    if (!IsPlainCode(code)) {
        ReportOnce(fmt::format("code:{}", code), "Translations: '{}' is not a language code; using English", code);
        return table;
    }
    const std::filesystem::path file = DataAssets::Root() / "loc" / fmt::format("{}.json", code);
    const FileReadResult read = ReadWholeFile(file);
    if (!read.ok) {
        ReportOnce(fmt::format("file:{}", file.string()), "Translations for '{}' unavailable: {}", code, read.error);
        return table;
    }
    std::string error;
    const std::optional<nlohmann::json> parsed = JsonValues::Parse<nlohmann::json>(read.text, error);
    if (!parsed) {
        ReportOnce(fmt::format("file:{}", file.string()), "Translations file '{}' is not valid JSON: {}",
                   file.string(), error);
        return table;
    }
    const nlohmann::json& json = *parsed;
    if (!json.is_object()) {
        ReportOnce(fmt::format("file:{}", file.string()), "Translations file '{}' should hold one object of terms",
                   file.string());
        return table;
    }
    for (const auto& [term, text] : json.items()) {
        if (text.is_string()) {
            table.emplace(term, text.get<std::string>());
        } else {
            // A bad entry costs only itself: the loop goes on, and a lookup of that term falls
            // through as if it were missing.
            ReportOnce(fmt::format("entry:{}:{}", file.string(), term),
                       "Translations file '{}': term '{}' should be a string; skipped", file.string(), term);
        }
    }
    return table;
}

State& Ready() {
    State& state = TheState();
    if (!state.isEnglishLoaded) {
        state.english = LoadTable(Translations::FALLBACK_LANGUAGE);
        // Set even when the load failed, so a missing file is not read again on every lookup.
        state.isEnglishLoaded = true;
    }
    if (!state.language) {
        state.language = SystemLanguage::Code();
        if (*state.language != Translations::FALLBACK_LANGUAGE) state.current = LoadTable(*state.language);
    }
    return state;
}

// The result points into the table and lasts only until SetLanguage or ResetForTests replaces it;
// Get copies the text at once.
const std::string* Find(const Table& table, std::string_view term) {
    const auto found = table.find(term);
    return found == table.end() ? nullptr : &found->second;
}

}  // namespace

std::string Translations::Get(std::string_view term) {
    State& state = Ready();
    const bool isEnglish = *state.language == FALLBACK_LANGUAGE;
    if (!isEnglish) {
        if (const std::string* text = Find(state.current, term)) return *text;
    }
    if (const std::string* text = Find(state.english, term)) return *text;
    ReportOnce(fmt::format("term:{}", term), "Translations: no text for the term '{}'; showing the key", term);
    return std::string(term);
}

bool Translations::Has(std::string_view term) {
    State& state = Ready();
    return Find(state.current, term) || Find(state.english, term);
}

void Translations::SetLanguage(std::string_view code) {
    State& state = TheState();
    // Kept even when no table loads for it: CurrentLanguage then still names this code while
    // lookups read English.
    state.language = std::string(code);
    state.current = code == FALLBACK_LANGUAGE ? Table{} : LoadTable(code);
}

std::string Translations::CurrentLanguage() { return *Ready().language; }

void Translations::ResetForTests() { TheState() = State{}; }

std::string Translations::PlaceholderProblem(std::string_view text) {
    for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
        if (at + 1 < text.size() && text[at + 1] == '{') {
            // Steps onto the second brace so the search resumes after the pair. In "{{{0}}}" the
            // first two are skipped as an escaped brace, and the third opens the placeholder 0.
            ++at;
            continue;
        }
        const std::size_t close = text.find('}', at);
        // An unclosed brace is fmt's to report.
        if (close == std::string_view::npos) return {};
        const std::string_view inside = text.substr(at + 1, close - at - 1);
        // An empty inside passes, as nothing in it can be a non-digit; "0:>9" fails at the colon.
        // Whether the number fits the arguments is not checked here: fmt throws for that, and
        // Format catches it.
        if (inside.find_first_not_of("0123456789") != std::string_view::npos) {
            return fmt::format("the placeholder {{{}}} is not a plain {{N}}", inside);
        }
        at = close;
    }
    return {};
}

void Translations::ReportBrokenFormat(std::string_view term, std::string_view text, std::string_view reason) {
    // The text goes in as an argument, not as the format, so its own braces are printed as they
    // stand.
    ReportOnce(fmt::format("format:{}", term), "Translations: the text of '{}' (\"{}\") does not format: {}", term, text,
               reason);
}
