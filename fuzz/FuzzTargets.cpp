#include "FuzzTargets.hpp"

#include "ads/RemoteConfig.hpp"
#include "ads/StaticOnlineParams.hpp"
#include "career/SaveState.hpp"
#include "data/AIUpgradeData.hpp"
#include "data/BikeTuning.hpp"
#include "data/CharacterData.hpp"
#include "data/FeedbackData.hpp"
#include "data/LootDropChances.hpp"
#include "data/ShopSettingsData.hpp"
#include "data/TrackData.hpp"
#include "data/VanityLoader.hpp"
#include "engine/platform/DataAssets.hpp"
#include "engine/platform/DataFolder.hpp"
#include "engine/platform/JsonValues.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "race/Replay.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/render/ArtDensity.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace FuzzTargets {

namespace {

std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken promise is a finding: libFuzzer stops on the exception, a test reports it.
void Require(bool isKept, std::string_view what) {
    if (!isKept) throw std::logic_error(fmt::format("fuzz check failed: {}", what));
}

// An empty folder of this process's own, in memory where the system offers it.
std::filesystem::path FreshFolder(std::string_view name) {
    static const std::filesystem::path base = [] {
        const std::filesystem::path shm = "/dev/shm";
        std::error_code ec;
        const std::filesystem::path root =
            std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        return root / fmt::format("flipwheel-fuzz-{}", getpid());
    }();
    const std::filesystem::path folder = base / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

template <class T>
void TryLoader(const DataAsset& asset) {
    try {
        static_cast<void>(T::FromAsset(asset));
    } catch (const DataAssetError&) {
        // Refusing the table is the loader's answer to bad data; anything else escaping is a fault.
    }
}

}  // namespace

int SaveFile(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::vector<std::string> problems;
    std::optional<SaveState> state = SaveState::FromJson(Text(data, size), error, problems);
    if (!state) {
        Require(!error.empty(), "a refused save says why");
        return 0;
    }
    const SaveState::Limits limits{{4, 6, 8}, 3};
    static_cast<void>(state->KeepInRange(limits));
    Require(state->KeepInRange(limits).empty(), "a state brought into range stays there");
    Require(state->PLAYER_NAME == SaveState::WithoutControlCharacters(state->PLAYER_NAME), "no control characters");
    std::vector<std::string> again;
    const std::optional<SaveState> reread = SaveState::FromJson(state->ToJson(), error, again);
    Require(reread.has_value() && *reread == *state, "a written state reads back the same");
    Require(again.empty(), "a written state reads back without problems");
    return 0;
}

int SettingsFile(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = FreshFolder("settings");
    DataFolder::SetOverride(folder);
    WriteFile(folder / SettingsStore::FILE_NAME, Text(data, size));
    SettingsStore::ResetForTests();
    static_cast<void>(SettingsStore::GetInt("a"));
    static_cast<void>(SettingsStore::GetFloat("b"));
    static_cast<void>(SettingsStore::GetString("c"));
    SettingsStore::SetInt("fuzz", 7);
    const FileResult saved = SettingsStore::Save();
    if (saved) {
        const std::string written = ReadFile(folder / SettingsStore::FILE_NAME);
        // Compact values: numbers may spell out longer ("1E5" is 100000.0), nothing grows faster.
        Require(written.size() <= 16 * size + 256, "the written file grows at most linearly");
        SettingsStore::ResetForTests();
        Require(SettingsStore::GetInt("fuzz") == 7, "a saved value reads back");
    }
    SettingsStore::ResetForTests();
    DataFolder::ClearOverride();
    return 0;
}

int RemoteConfigFile(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = FreshFolder("remote");
    DataFolder::SetOverride(folder);
    WriteFile(folder / RemoteConfig::FILE_NAME, Text(data, size));
    RemoteConfig::ResetForTests();
    static_cast<void>(RemoteConfig::OnlineParametersInt(StaticOnlineParams::ShowRewardBoxRates));
    if (RemoteConfig::SetOverride(Text(data, size))) {
        static_cast<void>(RemoteConfig::OnlineParametersInt(StaticOnlineParams::ShowRewardBoxRates));
    }
    RemoteConfig::ResetForTests();
    DataFolder::ClearOverride();
    return 0;
}

int DataAssetFile(const std::uint8_t* data, std::size_t size) {
    static_cast<void>(ArtDensity::Parse(Text(data, size), "density.txt"));
    std::string error;
    const std::optional<DataAsset> asset = DataAsset::Parse("Fuzzed", "data/Fuzzed.json", Text(data, size), error);
    if (!asset) {
        Require(!error.empty(), "a refused asset says why");
        return 0;
    }
    TryLoader<AIUpgradeData>(*asset);
    TryLoader<BikeTuning>(*asset);
    TryLoader<CharacterData>(*asset);
    TryLoader<FeedbackData>(*asset);
    TryLoader<LootDropChances>(*asset);
    TryLoader<ShopSettingsData>(*asset);
    TryLoader<TrackData>(*asset);
    TryLoader<VanityLoader>(*asset);
    return 0;
}

int TranslationFile(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = FreshFolder("translations");
    WriteFile(folder / "loc" / "fz.json", Text(data, size));
    DataAssets::SetRoot(folder);
    Translations::ResetForTests();
    Translations::SetLanguage("fz");
    std::string error;
    const auto terms = JsonValues::Parse<nlohmann::json>(Text(data, size), error);
    if (terms && terms->is_object()) {
        int asked = 0;
        for (const auto& item : terms->items()) {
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

int ReplayFile(const std::uint8_t* data, std::size_t size) {
    const ReplayReadResult read = ReadReplay(Text(data, size));
    Require(read.replay.has_value() != !read.error.empty(), "a replay is read or refused with a reason");
    if (!read.replay) return 0;
    const std::string written = WriteReplay(*read.replay);
    const ReplayReadResult again = ReadReplay(written);
    Require(again.replay.has_value(), "a replay written reads back");
    Require(WriteReplay(*again.replay) == written, "a replay read back is the same replay");
    for (uint64_t step = 0; step < read.replay->button.Steps() && step < 4096; ++step) {
        Require(read.replay->button.IsHeldAt(step) == again.replay->button.IsHeldAt(step), "the button reads back");
    }
    return 0;
}

}  // namespace FuzzTargets
