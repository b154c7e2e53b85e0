/*
 * Feeds arbitrary bytes to the game's readers of saves, settings, tables, translations and
 * replays, and checks what they promise about the result. Each target returns 0 when its checks
 * hold; a broken one throws from Require. Targets that work through files write the input into an
 * emptied folder, point the process-wide folder settings at it, reset what was loaded before, and
 * undo this at the end. Because that state is shared, targets must run one after another within a
 * process. Where a format can be written, the output is read again and compared.
 */
#include "FuzzTargets.hpp"

#include "ads/RemoteConfig.hpp"
#include "ads/StaticOnlineParams.hpp"
#include "career/SaveState.hpp"
#include "career/SaveSystem.hpp"
#include "career/ShopSettings.hpp"
#include "career/VanitySettings.hpp"
#include "data/AIUpgradeData.hpp"
#include "data/BikeTuning.hpp"
#include "data/CharacterData.hpp"
#include "data/FeedbackData.hpp"
#include "data/LootDropChances.hpp"
#include "data/ShopSettingsData.hpp"
#include "data/TrackData.hpp"
#include "data/TuningTables.hpp"
#include "data/VanityLoader.hpp"
#include "engine/platform/DataAssets.hpp"
#include "engine/platform/DataFolder.hpp"
#include "engine/platform/JsonValues.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/platform/WindowPlacement.hpp"
#include "engine/render/ArtDensity.hpp"
#include "race/Replay.hpp"
#include "track/EnvironmentData.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <limits>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace FuzzTargets {

namespace {

// Views the caller's bytes without copying: there is no terminating zero, and the view is valid
// only while the input is.
std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken promise is a finding: libFuzzer stops on the exception, a test reports it.
void Require(bool isKept, std::string_view what) {
    // Throws logic_error rather than DataAssetError, so the handlers here that accept a refused
    // table do not swallow a failed check.
    if (!isKept) throw std::logic_error(fmt::format("fuzz check failed: {}", what));
}

// An empty folder of this process's own, in memory where the system offers it.
std::filesystem::path FreshFolder(std::string_view name) {
    // Worked out once per process. The process id in the name keeps fuzzers running side by side
    // out of each other's files.
    static const std::filesystem::path base = [] {
        const std::filesystem::path shm = "/dev/shm";
        // The error code overload does not throw where /dev/shm is missing; the temporary folder
        // is used instead.
        std::error_code ec;
        const std::filesystem::path root =
            std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        return root / fmt::format("flipwheel-fuzz-{}", getpid());
    }();
    const std::filesystem::path folder = base / name;
    // The same name gives the same path on every call, so the files of the previous input are
    // removed first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Creates missing parent folders and replaces an existing file. Binary mode keeps the input's
// bytes exactly as given.
void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Works for any T with a static FromAsset. The loaded table is dropped, since only how the loader
// ends matters here.
template <class T>
void TryLoader(const DataAsset& asset) {
    try {
        static_cast<void>(T::FromAsset(asset));
    } catch (const DataAssetError&) {
        // Refusing the table is the loader's answer to bad data; anything else escaping is a fault.
    }
}

}  // namespace

// A refused save must give a reason. An accepted one is first brought into range, then written and
// read again, so the comparison is between mended states and not with the raw input.
int SaveFile(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::vector<std::string> problems;
    std::optional<SaveState> state = SaveState::FromJson(Text(data, size), error, problems);
    if (!state) {
        Require(!error.empty(), "a refused save says why");
        return 0;
    }
    const SaveState::Limits limits{{4, 6, 8}, 3, {}};
    static_cast<void>(state->KeepInRange(limits));
    // The first call may mend anything; the second must find nothing left to report, which shows
    // that one mend does not undo another.
    Require(state->KeepInRange(limits).empty(), "a state brought into range stays there");
    Require(state->PLAYER_NAME == SaveState::WithoutControlCharacters(state->PLAYER_NAME), "no control characters");
    std::vector<std::string> again;
    const std::string written = state->ToJson();
    // Problems go to a fresh list, because the first read may rightly have reported some about the
    // input.
    const std::optional<SaveState> reread = SaveState::FromJson(written, error, again);
    Require(reread.has_value() && *reread == *state, "a written state reads back the same");
    Require(again.empty(), "a written state reads back without problems");
    // What the file held that this build does not know is written back, member by member.
    const auto members = JsonValues::Parse<nlohmann::json>(written, error);
    Require(members.has_value(), "a written state is JSON");
    for (const auto& [name, text] : state->otherMembers) Require(members->contains(name), "an unknown member is kept");
    Require(state->PLAYER_NAME.size() <= SaveState::MAX_NAME_BYTES, "the name is held to its limit");
    return 0;
}

// Reads three settings from an arbitrary file, then sets one, saves, and reads it back.
int SettingsFile(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = FreshFolder("settings");
    DataFolder::SetOverride(folder);
    WriteFile(folder / SettingsStore::FILE_NAME, Text(data, size));
    // Comes after the override and the write, so that the lookups below start from this input's
    // file rather than from values of an earlier run.
    SettingsStore::ResetForTests();
    static_cast<void>(SettingsStore::GetInt("a"));
    static_cast<void>(SettingsStore::GetFloat("b"));
    static_cast<void>(SettingsStore::GetString("c"));
    SettingsStore::SetInt("fuzz", 7);
    // Saving may be refused; the checks on the written file apply only when it succeeded.
    const FileResult saved = SettingsStore::Save();
    if (saved) {
        const std::string written = ReadFile(folder / SettingsStore::FILE_NAME);
        // Compact values: numbers may spell out longer ("1E5" is 100000.0), nothing grows faster.
        Require(written.size() <= 16 * size + 256, "the written file grows at most linearly");
        // Drops the values in memory, so the 7 has to come from the file.
        SettingsStore::ResetForTests();
        Require(SettingsStore::GetInt("fuzz") == 7, "a saved value reads back");
    }
    SettingsStore::ResetForTests();
    DataFolder::ClearOverride();
    return 0;
}

// Tries the same bytes by two routes: as the file in the data folder, then as an override given
// directly. The parameter is looked up after each, the second time only if the override was
// accepted.
int RemoteConfigFile(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = FreshFolder("remote");
    DataFolder::SetOverride(folder);
    WriteFile(folder / RemoteConfig::FILE_NAME, Text(data, size));
    RemoteConfig::ResetForTests();
    static_cast<void>(RemoteConfig::Instance().OnlineParametersInt(StaticOnlineParams::ShowRewardBoxRates));
    if (RemoteConfig::Instance().SetOverride(Text(data, size))) {
        static_cast<void>(RemoteConfig::Instance().OnlineParametersInt(StaticOnlineParams::ShowRewardBoxRates));
    }
    RemoteConfig::ResetForTests();
    DataFolder::ClearOverride();
    return 0;
}

// One input serves several parsers: the density list takes it as plain text, and the table loaders
// share a single parsed asset.
int DataAssetFile(const std::uint8_t* data, std::size_t size) {
    static_cast<void>(ArtDensity::Parse(Text(data, size), "density.txt"));
    std::string error;
    const std::optional<DataAsset> asset = DataAsset::Parse("Fuzzed", "data/Fuzzed.json", Text(data, size), error);
    if (!asset) {
        Require(!error.empty(), "a refused asset says why");
        return 0;
    }
    // Each loader gets the asset whatever table it resembles, so it must cope with members that
    // are missing or of the wrong type.
    TryLoader<AIUpgradeData>(*asset);
    TryLoader<BikeTuning>(*asset);
    TryLoader<CharacterData>(*asset);
    TryLoader<FeedbackData>(*asset);
    TryLoader<LootDropChances>(*asset);
    TryLoader<ShopSettingsData>(*asset);
    TryLoader<TrackData>(*asset);
    TryLoader<VanityLoader>(*asset);
    try {
        // Has its own handler because it is called as Check, not through the FromAsset that
        // TryLoader expects.
        EnvironmentData::Check(*asset);
    } catch (const DataAssetError&) {
        // Refused, like any table: an art name outside the art folder among the reasons.
    }
    return 0;
}

// Installs the input as the file of a made-up language, "fz", then asks for its texts by key.
int TranslationFile(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = FreshFolder("translations");
    WriteFile(folder / "loc" / "fz.json", Text(data, size));
    DataAssets::SetRoot(folder);
    Translations::ResetForTests();
    Translations::SetLanguage("fz");
    std::string error;
    // Parsed here separately to learn which keys to ask for; input that is not a JSON object skips
    // the lookups.
    const auto terms = JsonValues::Parse<nlohmann::json>(Text(data, size), error);
    if (terms && terms->is_object()) {
        int asked = 0;
        for (const auto& item : terms->items()) {
            // Only the first 32 keys are asked for, which bounds the time a large file takes.
            if (++asked > 32) break;
            const std::string text = Translations::Get(item.key());
            // Each placeholder takes a one-character argument: formatting never makes a text longer.
            Require(Translations::Format(item.key(), 3, "x").size() <= text.size(), "a formatted text stays short");
        }
    }
    Translations::ResetForTests();
    DataAssets::SetRoot({});
    return 0;
}

// Runs a fuzzed shop table against a fixed, known save. If the table cannot be read, the game must
// still run but leave the save folder untouched; if it can, the run only has to get through.
int DamagedShopTable(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path assets = FreshFolder("damaged-assets");
    WriteFile(assets / "data" / "ShopSettingsData.json", Text(data, size));
    const std::filesystem::path folder = FreshFolder("damaged-data");
    const std::filesystem::path saveFolder = folder / "BinarySaveData";
    const std::string career =
        R"({"version":"v0.2","PLAYER_COINS":1234,"LEVELS_UNLOCKED":40,"BIKE_UPGRADE_LEVEL":5,)"
        R"("UPGRADE_VALUES":{"SPEED_UPGRADE":[5,5,6,6,6,3,0,0,0,0,0,0,0,0,0,0,0,0,0,12]},"PLAYER_NAME":"A\u0007"})";
    WriteFile(saveFolder / "SaveData1.dat", career);
    DataFolder::SetOverride(folder);
    DataAssets::SetRoot(assets);
    // The cached tables and the three singletons are reset after both folders are set and before
    // anything is loaded, so nothing from an earlier input hides this table.
    DataAssets::ClearCache();
    ShopSettings::ResetForTests();
    VanitySettings::ResetForTests();
    SaveSystem::ResetForTests();

    bool isReadable = true;
    try {
        static_cast<void>(ShopSettingsData::FromAsset(DataAssets::Load(ShopSettingsData::ASSET_NAME)));
    } catch (const DataAssetError&) {
        // Loading the table directly tells which outcome to expect; the checks below depend on it.
        isReadable = false;
    }
    // Asks only in the unreadable case, and then the reported failure must name this table.
    Require(isReadable || TuningTables::FirstFailure().find("ShopSettingsData") != std::string::npos,
            "the start refuses a shop table that cannot be read");
    // A run: the load (which mends), a purchase, a save, a reset of progress.
    SaveState& state = SaveSystem::Instance().GetState();
    // Changes the state, so a save that did go through would differ from the text compared below.
    state.PLAYER_COINS += 1;
    static_cast<void>(SaveSystem::Instance().SaveStateToDisk());
    SaveSystem::Instance().ResetState();
    if (!isReadable) {
        Require(!SaveSystem::Instance().CanWriteToDisk(), "no save is written against a stand-in table");
        // Compares the whole file with the original text, so even a harmless rewrite in another
        // layout fails.
        Require(ReadFile(saveFolder / "SaveData1.dat") == career, "a stand-in table leaves the save as it was");
        // The folder must hold exactly one entry, the save itself; a backup or temporary file
        // would make it two.
        Require(std::distance(std::filesystem::directory_iterator(saveFolder), std::filesystem::directory_iterator()) == 1,
                "a stand-in table sets nothing aside and writes nothing beside the save");
    }
    // Drops what was loaded from this run's folders before the folder settings go back.
    SaveSystem::ResetForTests();
    ShopSettings::ResetForTests();
    // The stand-in catalogue of the folder without one must not outlive the run.
    VanitySettings::ResetForTests();
    DataAssets::SetRoot({});
    DataAssets::ClearCache();
    DataFolder::ClearOverride();
    return 0;
}

// Takes a window rectangle from arbitrary settings and checks the placement chosen from it on
// several desktops. With nothing usable remembered, the choice must still hold.
int WindowSettingsFile(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = FreshFolder("window");
    DataFolder::SetOverride(folder);
    WriteFile(folder / SettingsStore::FILE_NAME, Text(data, size));
    SettingsStore::ResetForTests();
    const std::optional<ScreenRect> remembered = WindowPlacement::Remembered();
    Require(!remembered || WindowPlacement::IsUsable(*remembered), "a remembered rectangle can be a window");
    static_cast<void>(WindowPlacement::WasFullscreen());
    constexpr int MOST = std::numeric_limits<int>::max();
    // The desktops cover a single screen, two side by side, negative origins, and one near the
    // largest int. There the far edge is MOST - 100, which still fits, but adding much more would
    // overflow.
    const std::vector<std::vector<ScreenRect>> desktops = {
        {{0, 0, 800, 600}},
        {{0, 32, 1920, 1048}, {1920, 0, 1280, 1024}},
        {{-3840, -200, 3840, 2160}, {0, 0, 16384, 16384}},
        {{MOST - 700, MOST - 700, 600, 600}},
    };
    for (const std::vector<ScreenRect>& displays : desktops) {
        const ScreenRect chosen = WindowPlacement::Choose(displays, remembered);
        // One display must contain the chosen rectangle; lying across two is not enough.
        const bool isOnADisplay = std::any_of(displays.begin(), displays.end(),
                                              [&](const ScreenRect& display) { return display.Contains(chosen); });
        Require(isOnADisplay, "the window opens on a display");
        Require(chosen.width > 0 && chosen.height > 0, "the window has a size");
    }
    if (remembered) {
        WindowPlacement::Remember(*remembered);
        // Equality with the optional also fails if nothing is remembered any more.
        Require(WindowPlacement::Remembered() == remembered, "a usable rectangle is remembered as it is");
    }
    SettingsStore::ResetForTests();
    DataFolder::ClearOverride();
    return 0;
}

// Reads a replay, writes it, and reads that text again.
int ReplayFile(const std::uint8_t* data, std::size_t size) {
    const ReplayReadResult read = ReadReplay(Text(data, size));
    // Exactly one must hold: a replay or an error text. Both together fail, and so does neither.
    Require(read.replay.has_value() != !read.error.empty(), "a replay is read or refused with a reason");
    if (!read.replay) return 0;
    const std::string written = WriteReplay(*read.replay);
    const ReplayReadResult again = ReadReplay(written);
    Require(again.replay.has_value(), "a replay written reads back");
    // Compares the two written texts and not the input, which may spell the same replay
    // differently.
    Require(WriteReplay(*again.replay) == written, "a replay read back is the same replay");
    // Compares the button step by step, up to 4096 steps, so a replay claiming a huge length does
    // not stall the run.
    for (uint64_t step = 0; step < read.replay->button.Steps() && step < 4096; ++step) {
        Require(read.replay->button.IsHeldAt(step) == again.replay->button.IsHeldAt(step), "the button reads back");
    }
    return 0;
}

}  // namespace FuzzTargets
