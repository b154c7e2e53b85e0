#include "data/TuningTables.hpp"

#include "data/AIUpgradeData.hpp"
#include "data/AssetCache.hpp"
#include "data/BikeTuning.hpp"
#include "data/CharacterData.hpp"
#include "data/FeedbackData.hpp"
#include "data/LootDropChances.hpp"
#include "data/ShopSettingsData.hpp"
#include "data/TrackData.hpp"
#include "data/VanityLoader.hpp"
#include "engine/platform/DataAssets.hpp"

#include <algorithm>

namespace TuningTables {

namespace {

template <class T>
void Check(std::string& failure) {
    // Once one table has failed, the later checks load nothing, so the string still holds the
    // first failure at the end.
    if (!failure.empty()) return;
    try {
        static_cast<void>(T::FromAsset(DataAssets::Load(T::ASSET_NAME)));
    } catch (const DataAssetError& error) {
        // Only a DataAssetError becomes a result; an exception of another type passes out of
        // FirstFailure.
        failure = error.what();
    }
}

}  // namespace

std::string FirstFailure() {
    std::string failure;
    // The tables the save is checked against first.
    Check<ShopSettingsData>(failure);
    Check<VanityLoader>(failure);
    Check<LootDropChances>(failure);
    Check<AIUpgradeData>(failure);
    Check<BikeTuning>(failure);
    Check<CharacterData>(failure);
    Check<FeedbackData>(failure);
    Check<TrackData>(failure);
    return failure;
}

std::string StandInFailure(std::string_view asset) { return TuningRecords::Instance().StandInFailure(asset); }

void ResetForTests() { Services::Make<TuningRecords>().ForgetStandIns(); }

}  // namespace TuningTables

std::string TuningRecords::StandInFailure(std::string_view asset) const {
    const auto found = std::ranges::find(m_StandIns, asset, &StandIn::asset);
    return found == m_StandIns.end() ? std::string() : found->failure;
}

void TuningRecords::NoteStandIn(std::string_view asset, std::string failure) {
    // The first failure stands, as it was logged.
    if (std::ranges::find(m_StandIns, asset, &StandIn::asset) == m_StandIns.end()) {
        m_StandIns.push_back({std::string(asset), std::move(failure)});
    }
}

// Once the entry is gone, NoteStandIn can record a new failure for the asset.
void TuningRecords::ForgetStandIn(std::string_view asset) {
    std::erase_if(m_StandIns, [&](const StandIn& standIn) { return standIn.asset == asset; });
}
