#pragma once

#include "engine/platform/DataAssets.hpp"

#include <string_view>

// Length bounds of the championship's tracks, in world units along the track.
struct TrackData {
    static constexpr std::string_view ASSET_NAME = "TrackData";

    struct TrackInterval {
        int min = 0;
        // Exclusive when a length is drawn; equal to min gives exactly that length.
        int max = 0;
    };

    TrackInterval baseTrackLength;
    // Added to both bounds once per engine-class level reached.
    int extraLengthPerCC = 0;
    // Extra unit tiles on every flat stretch per engine-class level (floored by the track generator).
    float extraFlatTerrainPerCC = 0;
    // Both bounds are multiplied by this on a finals track.
    float finalsMultiplier = 2;

    // Throws DataAssetError naming the member when the table cannot be used.
    [[nodiscard]] static TrackData FromAsset(const DataAsset& asset);
    // Zero-length tracks: the goal comes straight after the start, which nobody can miss.
    [[nodiscard]] static TrackData Fallback();
};
