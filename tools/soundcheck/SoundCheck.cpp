// Measures every generated sound against its role and prints the table; exits 1 when one misses.
// Usage: soundcheck SOUND_FOLDER
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sndfile.h>

#include "Loudness.hpp"
#include "SoundRoles.hpp"

namespace {

// A cut tail ends while it can still be heard; one that faded has been down near the noise of
// 16 bits for a while before the file ends.
constexpr double TAIL_CEILING_DBFS = -60;
// At 44.1 kHz this is 2205 frames, or 4410 samples in stereo.
constexpr double TAIL_SECONDS = 0.05;
// An offset this small moves a speaker cone by nothing anyone hears.
constexpr double DC_CEILING_DBFS = -60;

// Samples are interleaved, so channel c of frame f is at f * channels + c.
struct Audio {
    std::vector<float> samples;
    int channels = 0;
    int sampleRate = 0;
};

// Also false for a file that opens but yields no frames, so after a success there is at least one
// frame to divide by.
bool Read(const std::filesystem::path& path, Audio& audio) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return false;
    audio.channels = info.channels;
    audio.sampleRate = info.samplerate;
    audio.samples.resize(static_cast<size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_float(file, audio.samples.data(), info.frames);
    sf_close(file);
    // Trims to the frames really decoded; zeros left over from a short read would pass for a faded
    // tail and lower the mean.
    audio.samples.resize(static_cast<size_t>(read * info.channels));
    return read > 0;
}

double Level(const Loudness::Levels& levels, const RoleLevel& role) {
    return role.isIntegrated ? levels.integrated : levels.momentaryMax;
}

// Takes the mean of each channel by itself and keeps the largest, so opposite offsets in two
// channels cannot cancel out. A mean of 0.002 reads about -54 dBFS, over the ceiling.
double DcOffset(const Audio& audio) {
    const auto channels = static_cast<size_t>(audio.channels);
    double worst = 0;
    for (size_t c = 0; c < channels; ++c) {
        double sum = 0;
        for (size_t i = c; i < audio.samples.size(); i += channels) sum += audio.samples[i];
        worst = std::max(worst, std::fabs(sum / static_cast<double>(audio.samples.size() / channels)));
    }
    return Loudness::ToDecibels(worst);
}

double TailPeak(const Audio& audio) {
    // The time is cut to whole frames before it is multiplied by the channels, so the tail starts
    // on a frame. A sound shorter than the tail is taken whole, which also keeps the start index
    // below from wrapping under zero.
    const auto count = std::min(audio.samples.size(), static_cast<size_t>(TAIL_SECONDS * audio.sampleRate) * static_cast<size_t>(audio.channels));
    double peak = 0;
    for (size_t i = audio.samples.size() - count; i < audio.samples.size(); ++i) peak = std::max(peak, std::fabs(double{audio.samples[i]}));
    return Loudness::ToDecibels(peak);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundcheck SOUND_FOLDER\n");
        // Differs from the 1 for missed roles, so a script can tell a wrong call from a failed
        // check.
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    int misses = 0;
    std::printf("%-24s %-9s %-5s %7s %15s %7s %7s %7s %7s  %s\n", "file", "role", "by", "LUFS", "window", "dBTP",
                "HP150", "tail", "DC", "verdict");
    // Goes by the table and not by the folder, so that a file that was never written shows up as a
    // miss.
    for (const SoundFile& file : SoundFiles()) {
        const RoleLevel& role = LevelOf(file.role);
        Audio audio;
        if (!Read(folder / file.fileName, audio)) {
            std::printf("%-24s %-9s missing or unreadable  MISS\n", file.fileName, role.name);
            ++misses;
            continue;
        }
        const Loudness::Levels levels = Loudness::Measure(audio.samples, audio.channels, audio.sampleRate);
        const double level = Level(levels, role);
        // Negative when the high-pass takes loudness away: a sound falling from -17 to -24 gives
        // -7, a loss that music (at most 9) may have but an engine (at most 6) may not.
        const double smallSpeaker =
            Level(Loudness::Measure(Loudness::HighPass(audio.samples, audio.channels, audio.sampleRate, 150), audio.channels,
                                    audio.sampleRate),
                  role) - level;
        const double tail = TailPeak(audio);
        const double dc = DcOffset(audio);
        // Gathers a word for each failed limit, yet the file adds just one to the misses. Values
        // equal to a limit pass.
        std::string verdict;
        if (std::fabs(level - role.targetLufs) > role.toleranceLu) verdict += " level";
        if (levels.truePeak > role.truePeakCeiling) verdict += " peak";
        if (-smallSpeaker > role.maxSmallSpeakerLossLu) verdict += " small-speaker";
        if (!role.isLoop && tail > TAIL_CEILING_DBFS) verdict += " cut-tail";
        if (dc > DC_CEILING_DBFS) verdict += " DC";
        char window[32];
        std::snprintf(window, sizeof window, "%.0f..%.0f", role.targetLufs - role.toleranceLu, role.targetLufs + role.toleranceLu);
        // The tail is text because loops print a word there. It is rounded for print only: -59.6
        // shows as -60 but still counts as cut. The temporary strings last until the call returns,
        // which keeps their c_str() valid.
        std::printf("%-24s %-9s %-5s %7.1f %15s %7.1f %7.1f %7s %7.1f  %s\n", file.fileName, role.name,
                    role.isIntegrated ? "I" : "M400", level, window, levels.truePeak, smallSpeaker,
                    role.isLoop ? "loop" : std::to_string(static_cast<int>(std::lround(tail))).c_str(), dc,
                    verdict.empty() ? "ok" : ("MISS:" + verdict).c_str());
        if (!verdict.empty()) ++misses;
    }
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception; its sounds were already counted as missing above.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // Names starting with a dot are skipped, so hidden files need no role.
        if (name.starts_with(".") || FindSoundFile(name)) continue;
        std::printf("%-24s has no role  MISS\n", name.c_str());
        ++misses;
    }
    std::printf("by: I integrated, M400 loudest 400 ms; HP150: LU lost through a 150 Hz high-pass; tail: peak of\n"
                "the last 50 ms (dBFS, at most %.0f); DC: the mean (dBFS, at most %.0f)\n",
                TAIL_CEILING_DBFS, DC_CEILING_DBFS);
    // Prints the limits from the same records the check uses, so the legend follows any change to
    // them.
    for (SoundRole role : {SoundRole::Music, SoundRole::Engine, SoundRole::Effect, SoundRole::Interface}) {
        const RoleLevel& level = LevelOf(role);
        std::printf("  %-9s %s %.0f LUFS +-%.0f, true peak at most %.0f dBTP, HP150 loss at most %.0f LU%s\n", level.name,
                    level.isIntegrated ? "integrated" : "loudest 400 ms", level.targetLufs, level.toleranceLu,
                    level.truePeakCeiling, level.maxSmallSpeakerLossLu, level.isLoop ? ", loops" : "");
    }
    std::printf("%d of %zu sounds miss their role\n", misses, SoundFiles().size());
    return misses == 0 ? 0 : 1;
}
