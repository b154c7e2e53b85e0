/*
 * Whole-file writes, reads, set-asides and clean-up are exercised on a real file system, with each
 * test working in its own temporary folder. After a write the tests look at three things: the
 * result and its error text, the content of the target, and the exact list of names in the folder,
 * which exposes a forgotten temporary file. Failures are provoked with real obstacles such as
 * missing folders, a file-size limit, pipes, devices and looping links. The calls used are POSIX
 * ones, and the size limit and the alarm act on the whole process, so they are undone right after
 * the call they guard.
 */
#include "engine/platform/AtomicFile.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <regex>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(AtomicFileTest, AWriteReplacesTheContentAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const auto file = folder / "save.dat";
    // The first text is the longer one on purpose: writing "second" over its start would leave
    // "secondversion, rather long".
    ASSERT_TRUE(WriteFileAtomically(file, "first version, rather long"));
    const FileResult second = WriteFileAtomically(file, "second");
    ASSERT_TRUE(second) << second.error;
    EXPECT_EQ(TempFolder::Read(file), "second") << "the new content replaces, not overlays, the old";
    EXPECT_EQ(TempFolder::Names(folder.Path()), std::set<std::string>{"save.dat"});
}

// A flushed write costs two flushes (the file, its folder); an unflushed one none, and is as whole.
TEST(AtomicFileTest, OnlyAFlushedWriteFlushesTheDisk) {
    TempFolder folder;
    const auto file = folder / "save.dat";
    const FileResult made = WriteFileAtomically(file, "default, rather long", Durability::Unflushed);
    ASSERT_TRUE(made) << made.error;
    // The counts are absolute, 0, then 2, then 2 again, so they rely on the count for this fresh
    // folder starting at nothing.
    EXPECT_EQ(DiskFlushesSoFar(folder.Path()), 0u);
    // No durability is given here, and the count rises by two: flushing is the default, and
    // skipping it must be asked for.
    ASSERT_TRUE(WriteFileAtomically(file, "progress"));
    EXPECT_EQ(DiskFlushesSoFar(folder.Path()), 2u);
    ASSERT_TRUE(WriteFileAtomically(file, "default", Durability::Unflushed));
    EXPECT_EQ(DiskFlushesSoFar(folder.Path()), 2u);
    EXPECT_EQ(TempFolder::Read(file), "default");
    EXPECT_EQ(TempFolder::Names(folder.Path()), std::set<std::string>{"save.dat"});
}

TEST(AtomicFileTest, AFailedWriteNamesTheFileAndLeavesNothingBehind) {
    TempFolder folder;
    struct Case {
        const char* name;
        std::filesystem::path target;
    };
    std::filesystem::create_directories(folder / "a-folder");
    const Case cases[] = {
        {"the folder is missing", folder / "missing" / "save.dat"},
        {"the target is a folder", folder / "a-folder"},
    };
    for (const Case& c : cases) {
        const FileResult result = WriteFileAtomically(c.target, "text");
        EXPECT_FALSE(result) << c.name;
        EXPECT_NE(result.error.find(c.target.string()), std::string::npos) << c.name << ": " << result.error;
    }
    // The exact listing also shows that the missing folder was not created on the way, and that no
    // temporary file stayed beside the target.
    EXPECT_EQ(TempFolder::Names(folder.Path()), std::set<std::string>{"a-folder"});
    EXPECT_TRUE(TempFolder::Names(folder / "a-folder").empty());
}

// A file-size limit makes the write itself fail half way, as a full disk would: the old content
// must survive untouched and the half-written temporary file must go.
TEST(AtomicFileTest, AWriteThatFailsHalfWayKeepsTheOldContent) {
    TempFolder folder;
    const auto file = folder.Write("save.dat", "old save");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write return an error instead, which is the path under test.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard one stays, so an unprivileged process may raise it
    // again afterwards.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Of the 4096 bytes at most 16 fit. The limit is lifted before any expectation runs, since it
    // would also cut short test output sent to a file.
    const FileResult result = WriteFileAtomically(file, std::string(4096, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Restored after the limit, not before: in between, an oversized write elsewhere would kill
    // the process.
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("save.dat"), std::string::npos) << result.error;
    EXPECT_EQ(TempFolder::Read(file), "old save");
    EXPECT_EQ(TempFolder::Names(folder.Path()), std::set<std::string>{"save.dat"});
}

TEST(AtomicFileTest, ReadingTellsMissingOversizedAndUnreadableFilesApart) {
    TempFolder folder;
    folder.Write("small.txt", "hello");
    // One byte over the limit of 100 used below, to pin the boundary exactly.
    folder.Write("big.txt", std::string(101, 'x'));
    std::filesystem::create_directories(folder / "folder");
    struct Case {
        const char* file;
        ReadFailure failure;
    };
    const Case cases[] = {{"small.txt", ReadFailure::None},
                          {"missing.txt", ReadFailure::Missing},
                          {"big.txt", ReadFailure::TooLarge},
                          {"folder", ReadFailure::Unreadable}};
    for (const Case& c : cases) {
        const FileReadResult read = ReadWholeFile(folder / c.file, 100);
        EXPECT_EQ(read.failure, c.failure) << c.file << ": " << read.error;
        EXPECT_EQ(read.ok, c.failure == ReadFailure::None) << c.file;
        if (!read.ok) {
            EXPECT_NE(read.error.find(c.file), std::string::npos) << read.error;
            // A failed read hands back no partial text, not even the first 100 bytes of the big
            // file.
            EXPECT_TRUE(read.text.empty()) << c.file;
        }
    }
    EXPECT_EQ(ReadWholeFile(folder / "small.txt").text, "hello");
    EXPECT_TRUE(ReadWholeFile(folder / "big.txt", 101).ok) << "the limit itself is allowed";
}

TEST(AtomicFileTest, AFileKeptAsideGetsAStampedNameAndNeverOverwritesAnEarlierOne) {
    TempFolder folder;
    const auto file = folder.Write("SaveData1.dat", "first damage");
    const FileResult first = KeepFileAside(file, "unreadable");
    ASSERT_TRUE(first) << first.error;
    // The kept name is the old one, the given reason, then eight digits and six digits.
    EXPECT_TRUE(std::regex_match(first.path.filename().string(),
                                 std::regex(R"(SaveData1\.dat\.unreadable-\d{8}-\d{6})")))
        << first.path;
    EXPECT_FALSE(std::filesystem::exists(file));

    folder.Write("SaveData1.dat", "second damage");
    // Both calls may fall within the same second and so get the same stamp, yet the names must
    // differ. The second name is not held to the pattern above, which leaves room for a way to
    // tell them apart.
    const FileResult second = KeepFileAside(file, "unreadable");
    ASSERT_TRUE(second) << second.error;
    EXPECT_NE(second.path, first.path);
    EXPECT_EQ(TempFolder::Read(first.path), "first damage");
    EXPECT_EQ(TempFolder::Read(second.path), "second damage");
}

// A pipe or a device where a file should be would hang the game on open, or feed it endless
// bytes; neither may be read, nor replaced by a write.
TEST(AtomicFileTest, PipesAndDevicesAreRefusedAtOnceAndLeftInPlace) {
    TempFolder folder;
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    // The device is reached through a link, so the check has to look at what the link leads to;
    // reading it would never come to an end.
    std::filesystem::create_symlink("/dev/zero", folder / "device");
    for (const char* name : {"pipe", "device"}) {
        // Killed by the alarm, not hung for ever, should the open wait for a writer.
        ::alarm(10);
        const FileReadResult read = ReadWholeFile(folder / name);
        ::alarm(0);
        EXPECT_EQ(read.failure, ReadFailure::Unreadable) << name;
        EXPECT_NE(read.error.find("not a regular file"), std::string::npos) << read.error;

        // The alarm is already off, so it guards the read only. Putting a finished file in place
        // by renaming would turn the pipe into a regular file, which the checks after the loop
        // rule out.
        const FileResult written = WriteFileAtomically(folder / name, "text");
        EXPECT_FALSE(written) << name;
        EXPECT_NE(written.error.find("not a regular file"), std::string::npos) << written.error;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "pipe"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "device"));
    EXPECT_EQ(TempFolder::Names(folder.Path()), (std::set<std::string>{"pipe", "device"}));
}

// The player may keep the save elsewhere behind a link; the link must survive every write.
TEST(AtomicFileTest, AWriteGoesThroughSymbolicLinksAndKeepsThem) {
    TempFolder folder;
    const auto target = folder.Write("elsewhere/real.dat", "old");
    std::filesystem::create_directories(folder / "data");
    // A relative link is resolved from the folder that holds it, here data, not from the working
    // directory.
    std::filesystem::create_symlink("../elsewhere/real.dat", folder / "data" / "relative.dat");
    std::filesystem::create_symlink(folder / "data" / "relative.dat", folder / "data" / "chained.dat");
    // Its target does not exist yet, so the write has to create the file at the far end.
    std::filesystem::create_symlink(folder / "elsewhere" / "new.dat", folder / "data" / "dangling.dat");
    struct Case {
        const char* link;
        std::filesystem::path writtenFile;
    };
    const Case cases[] = {{"relative.dat", target},
                          {"chained.dat", target},
                          {"dangling.dat", folder / "elsewhere" / "new.dat"}};
    for (const Case& c : cases) {
        // The link's own name is the content, so the chained write to real.dat can be told from
        // the relative one before it.
        const FileResult result = WriteFileAtomically(folder / "data" / c.link, c.link);
        ASSERT_TRUE(result) << c.link << ": " << result.error;
        EXPECT_TRUE(std::filesystem::is_symlink(folder / "data" / c.link)) << c.link;
        EXPECT_EQ(TempFolder::Read(c.writtenFile), c.link);
    }
    EXPECT_EQ(TempFolder::Names(folder / "elsewhere"), (std::set<std::string>{"real.dat", "new.dat"}));

    // These two links point at each other, so following them never reaches a file; the write must
    // give up with an error.
    std::filesystem::create_symlink("loop-b", folder / "loop-a");
    std::filesystem::create_symlink("loop-a", folder / "loop-b");
    const FileResult looped = WriteFileAtomically(folder / "loop-a", "text");
    EXPECT_FALSE(looped);
    EXPECT_NE(looped.error.find("symbolic links"), std::string::npos) << looped.error;
}

TEST(AtomicFileTest, OnlyTheTemporaryFilesOfAKilledWriteAreRemoved) {
    TempFolder folder;
    // Only the first two fit the whole pattern: a leading dot, a file name, ".tmp-" and six
    // characters. The others each miss a part: "notes" has no dot in front, "toolong" has seven
    // characters, and ".tmp-abcdef" has no file name before the marker.
    for (const char* name : {".SaveData1.dat.tmp-a1B2c3", ".settings.json.tmp-XyZ789", "SaveData1.dat", ".lock",
                             "notes.tmp-123456", ".SaveData1.dat.tmp-toolong", ".tmp-abcdef"}) {
        folder.Write(name, "x");
    }
    // The name fits the pattern, but it is a folder and must stay.
    std::filesystem::create_directories(folder / ".folder.tmp-abcdef");
    const std::vector<std::filesystem::path> removed = RemoveLeftoverTemporaries(folder.Path());
    EXPECT_EQ(removed.size(), 2u);
    EXPECT_EQ(TempFolder::Names(folder.Path()),
              (std::set<std::string>{"SaveData1.dat", ".lock", "notes.tmp-123456", ".SaveData1.dat.tmp-toolong",
                                     ".tmp-abcdef", ".folder.tmp-abcdef"}));
}
