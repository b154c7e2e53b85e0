#include "career/SaveSystem.hpp"

#include "career/ShopSettings.hpp"
#include "career/VanitySettings.hpp"
#include "career/Wallet.hpp"
#include "data/AssetCache.hpp"
#include "data/TuningTables.hpp"
#include "data/VanityLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/DataFolder.hpp"
#include "engine/platform/SettingsStore.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace {

SaveState::Limits SaveLimits() {
    SaveState::Limits limits;
    limits.blocksPerClass = ShopSettings::Data().upgradeBlocks;
    std::vector<VanityItemBike> bikes = AssetCache<VanityLoader>::Get().bikes;
    std::stable_sort(bikes.begin(), bikes.end(), VanitySettings::IsListedBefore);
    limits.bikeCount = static_cast<int>(bikes.size());
    for (const VanityItemBike& bike : bikes) limits.bikeNames.push_back(bike.name);
    return limits;
}

}  // namespace

void SaveSystem::KeepOriginalAside(const std::filesystem::path& path, std::string_view text) {
    const FileResult kept = CopyAside(path, text, ".mended", "original");
    if (!kept) {
        BlockWrites(
            fmt::format("The save file needed mending but its original could not be kept aside: {}", kept.error));
        return;
    }
    Log::Warn("The save file as it was is kept as '{}'", kept.path.string());
    SaveStateToDisk();
}

FileResult SaveSystem::CopyAside(const std::filesystem::path& path, std::string_view text, std::string_view middle,
                                 std::string_view label) {
    // Copied, never moved: a crash before the next write still finds the save where it was.
    std::filesystem::path copy = path;
    copy += middle;
    FileResult kept = WriteFileAtomically(copy, text);
    if (kept) kept = KeepFileAside(copy, label);
    return kept;
}

bool SaveSystem::KeepNewerAside(const std::filesystem::path& path, std::string_view text, std::string_view version) {
    // Only "v" and digits and dots count as a newer version, so the tag is safe in a file name.
    const FileResult kept = CopyAside(path, text, fmt::format(".from-{}", version.substr(0, 32)), "newer");
    if (!kept) {
        BlockWrites(fmt::format("The save file was written by a newer version ({}) of the game, and no copy of it "
                                "could be kept aside: {}",
                                version, kept.error));
        return false;
    }
    Log::Warn("The save file was written by a newer version ({}) of the game than this one ({}). A copy is kept as "
              "'{}'; this version goes on with it, keeping the members it does not know.",
              version, SaveState::CURRENT_VERSION, kept.path.string());
    return true;
}

FileResult SaveSystem::PrepareDataPath() {
    FileResult folder = DataFolder::Ensure(FOLDER_NAME);
    if (!folder) return folder;
    FileResult result;
    result.path = folder.path / fmt::format("{}{}", FILE_NAME, FILE_EXTENSION);
    std::error_code ec;
    if (std::filesystem::exists(result.path, ec)) {
        result.ok = true;
        return result;
    }
    if (ec) {
        result.error = fmt::format("Cannot look for the save file '{}': {}", result.path.string(), ec.message());
        return result;
    }
    // A fresh save holds no progress: if it is lost before it reaches the disk it is simply made again.
    const FileResult written = WriteFileAtomically(result.path, SaveState{}.ToScalarJson(), Durability::Unflushed);
    if (!written) return written;
    result.ok = true;
    return result;
}

std::filesystem::path SaveSystem::GetDataPath() {
    const FileResult prepared = PrepareDataPath();
    if (!prepared) Log::Error("{}", prepared.error);
    return prepared.path;
}

bool SaveSystem::BlockWritesOnStandIns() {
    if (!m_WriteBlock.empty()) return true;
    // The shop's table says what classes and upgrades a save may hold; the others limit nothing
    // that a stand-in could cut (an empty bike catalogue leaves the bike members unchecked).
    const std::string failure = TuningTables::StandInFailure(ShopSettingsData::ASSET_NAME);
    if (failure.empty()) return false;
    BlockWrites(fmt::format("The shop's table could not be read ({}); the save is never written against a stand-in",
                            failure));
    return true;
}

void SaveSystem::BlockWrites(std::string reason) {
    m_WriteBlock = std::move(reason);
    Log::Error("{}. The game goes on with progress kept in memory only: nothing will be saved in this run",
               m_WriteBlock);
}

SaveState& SaveSystem::GetState() {
    if (!m_IsLoadedFromDisk) LoadStateFromDisk();
    return m_State;
}

void SaveSystem::SetState(const SaveState& state, bool saveToDisk) {
    if (&state != &m_State) m_State = state;
    // A state handed in is the truth from now on; a later GetState must not reload over it.
    m_IsLoadedFromDisk = true;
    if (saveToDisk) SaveStateToDisk();
}

void SaveSystem::ResetState() {
    m_State = SaveState{};
    SaveStateToDisk();
}

FileResult SaveSystem::SaveStateToDisk() {
    if (m_AreWritesHeld) {
        m_IsWriteWaiting = true;
        FileResult waiting;
        waiting.ok = true;
        return waiting;
    }
    // The settings go with the progress: a setting changed with it must not be older on disk.
    static_cast<void>(SettingsStore::Save());
    BlockWritesOnStandIns();
    if (!m_WriteBlock.empty()) {
        FileResult blocked;
        blocked.error = fmt::format("Not saved: {}", m_WriteBlock);
        m_LastWriteError = blocked.error;
        return blocked;
    }
    FileResult result = PrepareDataPath();
    if (result) result = WriteFileAtomically(result.path, m_State.ToJson());
    if (!result) Log::Error("Could not save progress: {}", result.error);
    m_LastWriteError = result ? std::string() : result.error;
    return result;
}

void SaveSystem::LoadStateFromDisk() {
    m_IsLoadedFromDisk = true;
    m_State = SaveState{};

    const FileResult prepared = PrepareDataPath();
    if (!prepared) {
        BlockWrites(prepared.error);
        return;
    }
    const FileReadResult read = ReadWholeFile(prepared.path);
    // Gone since it was checked: nothing to lose, the default stands.
    if (read.failure == ReadFailure::Missing) return;
    if (read.failure == ReadFailure::Unreadable) {
        // The file is there but cannot be opened: its content may be fine, so it must not be replaced.
        BlockWrites(fmt::format("Cannot read the save file: {}", read.error));
        return;
    }
    // The tables the state is checked against, read before anything is mended or set aside.
    const SaveState::Limits limits = SaveLimits();
    if (BlockWritesOnStandIns()) {
        // Played as read and brought into the stand-in's range in memory only; the file stays as it is.
        std::string ignored;
        std::vector<std::string> notes;
        if (std::optional<SaveState> parsed = read.ok ? SaveState::FromJson(read.text, ignored, notes) : std::nullopt) {
            static_cast<void>(parsed->KeepInRange(limits));
            m_State = std::move(*parsed);
        }
        return;
    }
    std::string error = read.error;
    std::vector<std::string> problems;
    std::optional<SaveState> parsed;
    if (read.ok) parsed = SaveState::FromJson(read.text, error, problems);
    if (parsed) {
        for (std::string& note : parsed->KeepInRange(limits)) problems.push_back(std::move(note));
        const bool isFromNewerBuild = SaveState::IsNewerVersion(parsed->version);
        const std::string fileVersion = parsed->version;
        // What this build writes is this build's format.
        parsed->version = std::string(SaveState::CURRENT_VERSION);
        m_State = std::move(*parsed);
        if (isFromNewerBuild && !KeepNewerAside(prepared.path, read.text, fileVersion)) return;
        for (const std::string& problem : problems) Log::Warn("Save file '{}': {}", prepared.path.string(), problem);
        if (!problems.empty()) KeepOriginalAside(prepared.path, read.text);
        return;
    }

    // One line, so the reason stays with the notice in the log.
    Log::Warn("Could not serialize. Creating default state: {}", error);
    const FileResult kept = KeepFileAside(prepared.path, "unreadable");
    if (!kept) {
        BlockWrites(kept.error);
        return;
    }
    Log::Warn("The unreadable save file was kept as '{}'", kept.path.string());
    ResetState();
}

void SaveSystem::HoldWrites() { m_AreWritesHeld = true; }

FileResult SaveSystem::CommitHeldWrites() {
    const bool isWaiting = m_IsWriteWaiting;
    m_AreWritesHeld = false;
    m_IsWriteWaiting = false;
    if (isWaiting) return SaveStateToDisk();
    FileResult nothing;
    nothing.ok = true;
    return nothing;
}

bool SaveSystem::AreWritesHeld() const { return m_AreWritesHeld; }

const std::string& SaveSystem::LastWriteError() const { return m_LastWriteError; }

bool SaveSystem::IsLoadedFromDisk() const { return m_IsLoadedFromDisk; }

bool SaveSystem::CanWriteToDisk() const { return m_WriteBlock.empty(); }

void SaveSystem::ResetForTests() {
    Services::Remake<SaveSystem>();
    TuningTables::ResetForTests();
    // The award still to be counted up belongs to the run's save state.
    Wallet::ResetForTests();
}
