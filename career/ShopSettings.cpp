/*
 * Each accessor reads the table through the asset cache, so resetting that cache also renews the
 * class count and the level limit.
 */
#include "career/ShopSettings.hpp"

#include "data/AssetCache.hpp"

#include <algorithm>

const ShopSettingsData& ShopSettings::Data() { return AssetCache<ShopSettingsData>::Get(); }

int ShopSettings::TotalUpgradeLevels() { return static_cast<int>(Data().upgradeBlocks.size()); }

int ShopSettings::ClampLevel(int level) { return std::clamp(level, 0, TotalUpgradeLevels() - 1); }

void ShopSettings::ResetForTests() { AssetCache<ShopSettingsData>::Reset(); }
