#pragma once

#include "base/Services.hpp"
#include "career/SaveState.hpp"
#include "engine/platform/AtomicFile.hpp"

#include <filesystem>
#include <string>
#include <string_view>

// Holds the player's SaveState for the run and keeps it in "BinarySaveData/SaveData1.dat" in the
// data folder. Loaded on the first GetState; only SetState(..., true), SaveStateToDisk and
// ResetState write the file, each write atomic (a crash leaves the last good save).
// An unreadable file is kept beside the fresh default as "SaveData1.dat.unreadable-<time>"; a file
// whose members had to be mended (wrong type, out of range) is copied aside as
// "SaveData1.dat.mended.original-<time>" and the mended state written at once. A file a newer build
// wrote is copied aside as "SaveData1.dat.from-<version>.newer-<time>" before this build writes it.
// When the folder cannot be used, or a file that exists cannot be read or kept aside, the run goes
// on with the state in memory and never writes, so it cannot destroy a save it did not read; so does
// a run in which a tuning table had to be replaced by its stand-in.
// The save service: one object, made with the game's services (SaveSystem::Instance()).
// Main thread only.
class SaveSystem : public Service<SaveSystem> {
public:
    static constexpr std::string_view FOLDER_NAME = "BinarySaveData";
    static constexpr std::string_view FILE_NAME = "SaveData1";
    static constexpr std::string_view FILE_EXTENSION = ".dat";

    // The one state; callers change it in place and hand it back with SetState.
    SaveState& GetState();
    // Makes `state` the current state (it counts as loaded) and, if asked, writes it at once.
    void SetState(const SaveState& state, bool saveToDisk);
    // A fresh default state, written at once.
    void ResetState();
    // Writes the current state with every member, and the settings changed since their last write.
    // The result tells whether the state reached the disk.
    FileResult SaveStateToDisk();
    // Why the latest SaveStateToDisk did not reach the disk (a full disk, a read-only folder, a
    // blocked run); empty once a write succeeds, and before any.
    [[nodiscard]] const std::string& LastWriteError() const;
    void LoadStateFromDisk();
    // The save file's path; creates the folder and a default file (scalar members only) if missing.
    static std::filesystem::path GetDataPath();

    // A race's outcome is several changes (the championship, the award, a tripled award, the
    // winner's crate) and one write: from HoldWrites to CommitHeldWrites every write asked for
    // waits, and the commit writes once if any was asked for. A kill in between leaves the save as
    // it was before the race ended, never half of its outcome.
    void HoldWrites();
    FileResult CommitHeldWrites();
    [[nodiscard]] bool AreWritesHeld() const;

    [[nodiscard]] bool IsLoadedFromDisk() const;
    // False when this run keeps progress in memory only (see above).
    [[nodiscard]] bool CanWriteToDisk() const;

    // Puts the save service back as made (no state, not loaded, no write block), with the tables it
    // is checked against and the wallet's run state; the next GetState reads the data folder as it
    // is then.
    static void ResetForTests();

private:
    // GetDataPath with its outcome: the path, or why the folder or default file cannot be made.
    static FileResult PrepareDataPath();
    void BlockWrites(std::string reason);
    // Blocks writing for good once the shop's table is a stand-in; true when writing is blocked.
    bool BlockWritesOnStandIns();
    // Keeps a copy of a file a newer build wrote beside it; false (and no more writes) when it cannot.
    bool KeepNewerAside(const std::filesystem::path& path, std::string_view text, std::string_view version);
    // Writes `text` as path + middle, then renames that to "<...>.<label>-<time>".
    static FileResult CopyAside(const std::filesystem::path& path, std::string_view text, std::string_view middle,
                                std::string_view label);
    // Keeps a copy of the file's text beside it before a mended state replaces it.
    void KeepOriginalAside(const std::filesystem::path& path, std::string_view text);

    SaveState m_State;
    bool m_IsLoadedFromDisk = false;
    // Why this run must not write the save file; empty while writing is allowed.
    std::string m_WriteBlock;
    std::string m_LastWriteError;
    bool m_AreWritesHeld = false;
    bool m_IsWriteWaiting = false;
};
