/*
 * Gives the pixel density of an art picture from the folder at the start of its name. The first
 * lookup of a name with a folder reads and parses the table, which then stays in memory; Parse
 * itself needs only text.
 */
#include "engine/render/ArtDensity.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/render/AssetFolders.hpp"

namespace {

const ArtDensity::Table& LoadedTable() {
    // Filled once per run, so later edits to the file are not seen and a missing file warns only
    // once.
    static const ArtDensity::Table table = [] {
        const auto path = AssetFolders::Art() / "density.txt";
        std::ifstream file(path);
        if (!file) {
            Log::Warn("Art density table '{}' is missing; every picture is taken at one pixel per unit.",
                      path.string());
            return ArtDensity::Table{};
        }
        std::stringstream text;
        text << file.rdbuf();
        return ArtDensity::Parse(text.str(), path.string());
    }();
    return table;
}

}  // namespace

float ArtDensity::For(std::string_view artName) {
    const std::string_view folder = artName.substr(0, artName.find('/'));
    // Without a slash, substr returns the whole name, so equal lengths mean there is no folder to
    // look up.
    if (folder.size() == artName.size()) return 1;
    const Table& table = LoadedTable();
    const auto found = table.find(folder);
    return found == table.end() ? 1.f : found->second;
}

ArtDensity::Table ArtDensity::Parse(std::string_view text, std::string_view fileName) {
    Table table;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so logged numbers match the file.
        ++lineNumber;
        if (const size_t comment = line.find('#'); comment != std::string_view::npos) line = line.substr(0, comment);
        std::istringstream words{std::string(line)};
        std::string folder;
        std::string number;
        std::string extra;
        if (!(words >> folder)) continue;
        float density = 0;
        const bool isRead = static_cast<bool>(words >> number) && !(words >> extra);
        const auto parsed = std::from_chars(number.data(), number.data() + number.size(), density);
        // The end check rejects "2x", where parsing stops after the 2; the finite check is needed
        // because from_chars also accepts "inf" and "nan".
        if (!isRead || parsed.ec != std::errc{} || parsed.ptr != number.data() + number.size() ||
            !std::isfinite(density) || density <= 0 || density > MAX_DENSITY) {
            Log::Error("{}:{}: expected \"folder density\" with a density above 0 and at most {}; the line is left "
                       "out.",
                       fileName, lineNumber, MAX_DENSITY);
            continue;
        }
        // A folder listed twice keeps its last valid density.
        table[folder] = density;
    }
    return table;
}
