#include "data/TuningTables.hpp"

#include "data/AIUpgradeData.hpp"
#include "data/BikeTuning.hpp"
#include "data/CharacterData.hpp"
#include "data/FeedbackData.hpp"
#include "data/LootDropChances.hpp"
#include "data/ShopSettingsData.hpp"
#include "data/TrackData.hpp"
#include "data/VanityLoader.hpp"
#include "engine/platform/DataAssets.hpp"

#include <map>

namespace TuningTables {

namespace {

std::map<std::string, std::string, std::less<>>& StandIns() {
    static std::map<std::string, std::string, std::less<>> failures;
    return failures;
}

template <class T>
void Check(std::string& failure) {
    if (!failure.empty()) return;
    try {
        static_cast<void>(T::FromAsset(DataAssets::Load(T::ASSET_NAME)));
    } catch (const DataAssetError& error) {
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

void NoteStandIn(std::string_view asset, std::string failure) { StandIns().try_emplace(std::string(asset), std::move(failure)); }

void ForgetStandIn(std::string_view asset) {
    if (const auto found = StandIns().find(asset); found != StandIns().end()) StandIns().erase(found);
}

std::string StandInFailure(std::string_view asset) {
    const auto found = StandIns().find(asset);
    return found == StandIns().end() ? std::string() : found->second;
}

void ResetForTests() { StandIns().clear(); }

}  // namespace TuningTables
