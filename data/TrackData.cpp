/*
 * Reads the track length bounds and the amounts that stretch them, and checks each number right
 * after reading it.
 */
#include "data/TrackData.hpp"

#include "data/AssetRules.hpp"

TrackData TrackData::FromAsset(const DataAsset& asset) {
    TrackData data;
    // The bounds are a nested record, and their checks get that record so that a failure names the
    // inner member.
    const DataAsset bounds = asset.Object("baseTrackLength");
    data.baseTrackLength.min = bounds.Int("min");
    data.baseTrackLength.max = bounds.Int("max");
    AssetRules::RequireAtLeast(bounds, "min", data.baseTrackLength.min, 0);
    // min has passed its own check, so max cannot be negative either. A min of 300 accepts a max
    // of 300 but not 299.
    AssetRules::RequireAtLeast(bounds, "max", data.baseTrackLength.max, data.baseTrackLength.min);
    data.extraLengthPerCC = asset.Int("extraLengthPerCC");
    AssetRules::RequireAtLeast(asset, "extraLengthPerCC", data.extraLengthPerCC, 0);
    data.extraFlatTerrainPerCC = asset.Float("extraFlatTerrainPerCC");
    AssetRules::RequireAtLeast(asset, "extraFlatTerrainPerCC", data.extraFlatTerrainPerCC, 0.f);
    data.finalsMultiplier = asset.Float("finalsMultiplier");
    AssetRules::RequireAtLeast(asset, "finalsMultiplier", data.finalsMultiplier, 0.f);
    return data;
}

TrackData TrackData::Fallback() { return {}; }
