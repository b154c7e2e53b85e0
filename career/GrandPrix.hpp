#pragma once

// The numbering of the championship: tracks from 1, three to a grand prix, the third a finals.
// Track numbers from a save are brought into [1, LAST_TRACK] before anything counts with them.
class GrandPrix {
public:
    static constexpr int TRACKS = 3;
    // Far past any career (a race a minute for two months), and a finals; it keeps every sum over
    // track numbers and the environment sequence small, whatever number a damaged save holds.
    static constexpr int LAST_TRACK = 99999;

    // 1 for tracks 1-3, 2 for tracks 4-6, ...
    [[nodiscard]] static int Of(int track);
    [[nodiscard]] static bool IsFinals(int track);
    // The finals that ends the track's grand prix.
    [[nodiscard]] static int FinalsOf(int track);
    [[nodiscard]] static bool IsFirstTrack(int track);
    [[nodiscard]] static int ClampTrack(int track);
};
