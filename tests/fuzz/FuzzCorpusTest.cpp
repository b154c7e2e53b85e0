#include "FuzzTargets.hpp"

#include "engine/platform/DataAssets.hpp"
#include "engine/platform/DataFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// Every input the fuzzers kept (seeds, the faults they found, whatever widened their reach) goes
// through its target again in the normal build, so a fault once found stays found.
TEST(FuzzCorpusTest, EveryKeptInputPassesItsTargetsChecks) {
    const std::filesystem::path corpus = std::filesystem::path(FLIPWHEEL_SOURCE_DIR) / "fuzz" / "corpus";
    for (const FuzzTargets::Named& target : FuzzTargets::ALL) {
        const std::filesystem::path folder = corpus / target.name;
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        int inputs = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            EXPECT_NO_THROW(target.target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
            ++inputs;
        }
        EXPECT_GT(inputs, 0) << target.name << " has no inputs kept";
    }
    DataFolder::ClearOverride();
    DataAssets::SetRoot({});
}
