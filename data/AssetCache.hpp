#pragma once

#include "engine/core/Log.hpp"
#include "data/TuningTables.hpp"
#include "engine/platform/DataAssets.hpp"

#include <optional>

// One tuning record per run, read from its data asset on first use. A record type T provides
// ASSET_NAME, FromAsset(const DataAsset&) (which throws DataAssetError on bad data) and Fallback():
// a small table that cannot divide by zero, used when the asset is missing or wrong. The failure
// is logged once, naming the asset and the member, and noted with TuningTables: the game checks
// every table before it starts, so only tools and tests go on with a fallback.
template <class T>
class AssetCache {
public:
    [[nodiscard]] static const T& Get() {
        if (!record) {
            try {
                record = T::FromAsset(DataAssets::Load(T::ASSET_NAME));
            } catch (const DataAssetError& error) {
                Log::Error("{} (going on with a built-in stand-in table; nothing is saved)", error.what());
                TuningTables::NoteStandIn(T::ASSET_NAME, error.what());
                record = T::Fallback();
            }
        }
        return *record;
    }

    // Forgets the record; the next Get reads the asset again (tests, after DataAssets::ClearCache).
    static void Reset() {
        record.reset();
        TuningTables::ForgetStandIn(T::ASSET_NAME);
    }

private:
    static inline std::optional<T> record;
};
