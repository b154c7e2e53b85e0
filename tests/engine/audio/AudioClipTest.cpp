#include "engine/audio/AudioClip.hpp"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/SoundFolder.hpp"
#include "engine/core/Log.hpp"
#include "support/TempFolder.hpp"

namespace {

TEST(AudioClipTest, DecodesTheGeneratedWavAndOggFiles) {
    struct Case {
        const char* file;
        int channels;
        float minimumSeconds;
    };
    for (const Case& c : {Case{"coin_pickup_1.wav", 1, 0.3f}, Case{"engine_idle.wav", 1, 2.f},
                          Case{"music_prerace.ogg", 2, 8.f}}) {
        const auto clip = AudioClip::Load(SoundFolder::File(c.file));
        ASSERT_NE(clip, nullptr) << c.file;
        EXPECT_EQ(clip->Channels(), c.channels) << c.file;
        EXPECT_EQ(clip->SampleRate(), 44100) << c.file;
        EXPECT_GE(clip->LengthSeconds(), c.minimumSeconds - 0.001f) << c.file;
        int peak = 0;
        for (int16_t s : clip->Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // The sounds are made to their roles' loudness, not to full scale: these three peak between
        // -8 and -3 dBFS, so a decoder that halved them would fall under this.
        EXPECT_GT(peak, 10000) << c.file << " decodes at its own level";
        EXPECT_LT(peak, 32767) << c.file << " does not clip";
    }
}

TEST(AudioClipTest, MissingOrUnreadableFileLogsItsNameAndGivesNothing) {
    const TempFolder folder;
    const auto garbage = folder.Write("garbage.wav", "not a sound at all");
    // The start of a real OGG file: its headers break off, and libsndfile gives up on it.
    std::ifstream ogg(SoundFolder::File("music_prerace.ogg"), std::ios::binary);
    std::string start(200, '\0');
    ogg.read(start.data(), static_cast<std::streamsize>(start.size()));
    const auto truncated = folder.Write("truncated.ogg", start);
    for (const auto& path : {folder / "missing.ogg", garbage, truncated}) {
        Log::ClearRecent();
        EXPECT_EQ(AudioClip::Load(path), nullptr) << path;
        const auto lines = Log::RecentLines();
        ASSERT_EQ(lines.size(), 1u) << path;
        EXPECT_NE(lines[0].find(path.string()), std::string::npos) << lines[0];
    }
}

}  // namespace
