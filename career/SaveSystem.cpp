#include "career/SaveSystem.hpp"

#include "career/ShopSettings.hpp"
#include "career/Wallet.hpp"
#include "data/AssetCache.hpp"
#include "data/VanityLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/DataFolder.hpp"
#include "engine/platform/SettingsStore.hpp"

#include <fmt/format.h>

#include <string>

namespace {

struct Storage {
    SaveState stateObject;
    bool loadedFromDisk = false;
    // Why this run must not write the save file; empty while writing is allowed.
    std::string writeBlock;
    std::string lastWriteError;
    bool areWritesHeld = false;
    bool isWriteWaiting = false;
};

Storage& TheStorage() {
    static Storage storage;
    return storage;
}

SaveState::Limits SaveLimits() {
    SaveState::Limits limits;
    limits.blocksPerClass = ShopSettings::Data().upgradeBlocks;
    limits.bikeCount = static_cast<int>(AssetCache<VanityLoader>::Get().bikes.size());
    return limits;
}

}  // namespace

void SaveSystem::KeepOriginalAside(const std::filesystem::path& path, std::string_view text) {
    // The file is copied, never moved: a crash before the mended state is written still finds
    // the save where it was.
    std::filesystem::path copy = path;
    copy += ".mended";
    FileResult kept = WriteFileAtomically(copy, text);
    if (kept) kept = KeepFileAside(copy, "original");
    if (!kept) {
        BlockWrites(
            fmt::format("The save file needed mending but its original could not be kept aside: {}", kept.error));
        return;
    }
    Log::Warn("The save file as it was is kept as '{}'", kept.path.string());
    SaveStateToDisk();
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
    const FileResult written = WriteFileAtomically(result.path, SaveState{}.ToScalarJson());
    if (!written) return written;
    result.ok = true;
    return result;
}

std::filesystem::path SaveSystem::GetDataPath() {
    const FileResult prepared = PrepareDataPath();
    if (!prepared) Log::Error("{}", prepared.error);
    return prepared.path;
}

void SaveSystem::BlockWrites(std::string reason) {
    Storage& storage = TheStorage();
    storage.writeBlock = std::move(reason);
    Log::Error("{}. The game goes on with progress kept in memory only: nothing will be saved in this run",
               storage.writeBlock);
}

SaveState& SaveSystem::GetState() {
    if (!TheStorage().loadedFromDisk) LoadStateFromDisk();
    return TheStorage().stateObject;
}

void SaveSystem::SetState(const SaveState& state, bool saveToDisk) {
    Storage& storage = TheStorage();
    if (&state != &storage.stateObject) storage.stateObject = state;
    // A state handed in is the truth from now on; a later GetState must not reload over it.
    storage.loadedFromDisk = true;
    if (saveToDisk) SaveStateToDisk();
}

void SaveSystem::ResetState() {
    TheStorage().stateObject = SaveState{};
    SaveStateToDisk();
}

FileResult SaveSystem::SaveStateToDisk() {
    Storage& storage = TheStorage();
    if (storage.areWritesHeld) {
        storage.isWriteWaiting = true;
        FileResult waiting;
        waiting.ok = true;
        return waiting;
    }
    // The settings go with the progress: a setting changed with it must not be older on disk.
    static_cast<void>(SettingsStore::Save());
    if (!storage.writeBlock.empty()) {
        FileResult blocked;
        blocked.error = fmt::format("Not saved: {}", storage.writeBlock);
        storage.lastWriteError = blocked.error;
        return blocked;
    }
    FileResult result = PrepareDataPath();
    if (result) result = WriteFileAtomically(result.path, storage.stateObject.ToJson());
    if (!result) Log::Error("Could not save progress: {}", result.error);
    storage.lastWriteError = result ? std::string() : result.error;
    return result;
}

void SaveSystem::LoadStateFromDisk() {
    Storage& storage = TheStorage();
    storage.loadedFromDisk = true;
    storage.stateObject = SaveState{};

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
    std::string error = read.error;
    std::vector<std::string> problems;
    std::optional<SaveState> parsed;
    if (read.ok) parsed = SaveState::FromJson(read.text, error, problems);
    if (parsed) {
        for (std::string& note : parsed->KeepInRange(SaveLimits())) problems.push_back(std::move(note));
        storage.stateObject = std::move(*parsed);
        for (const std::string& problem : problems) Log::Warn("Save file '{}': {}", prepared.path.string(), problem);
        if (!problems.empty()) KeepOriginalAside(prepared.path, read.text);
        return;
    }

    Log::Warn("Could not serialize. Creating default state.\n{}", error);
    const FileResult kept = KeepFileAside(prepared.path, "unreadable");
    if (!kept) {
        BlockWrites(kept.error);
        return;
    }
    Log::Warn("The unreadable save file was kept as '{}'", kept.path.string());
    ResetState();
}

void SaveSystem::HoldWrites() { TheStorage().areWritesHeld = true; }

FileResult SaveSystem::CommitHeldWrites() {
    Storage& storage = TheStorage();
    const bool isWaiting = storage.isWriteWaiting;
    storage.areWritesHeld = false;
    storage.isWriteWaiting = false;
    if (isWaiting) return SaveStateToDisk();
    FileResult nothing;
    nothing.ok = true;
    return nothing;
}

bool SaveSystem::AreWritesHeld() { return TheStorage().areWritesHeld; }

const std::string& SaveSystem::LastWriteError() { return TheStorage().lastWriteError; }

bool SaveSystem::IsLoadedFromDisk() { return TheStorage().loadedFromDisk; }

bool SaveSystem::CanWriteToDisk() { return TheStorage().writeBlock.empty(); }

void SaveSystem::ResetForTests() {
    TheStorage() = Storage{};
    // The award still to be counted up belongs to the run's save state.
    Wallet::ResetForTests();
}
