/*
 * Loads the list of praise terms and turns them into words by putting TERM_PREFIX before each and
 * asking Translations, at every call, so nothing translated is stored here.
 */
#include "data/FeedbackData.hpp"

#include "data/AssetRules.hpp"
#include "engine/platform/Translations.hpp"

#include <fmt/format.h>

std::string FeedbackData::RandomFeedbackText() const {
    // Leaves before the draw, so an empty list neither advances the stream nor gets indexed.
    if (_feedbackText.empty()) return {};
    const int pick = draws.Range(0, static_cast<int>(_feedbackText.size()));
    return Translations::Get(fmt::format("{}{}", TERM_PREFIX, _feedbackText[static_cast<std::size_t>(pick)]));
}

std::vector<std::string> FeedbackData::AllFeedbackTexts() const {
    std::vector<std::string> words;
    for (const std::string& term : _feedbackText) words.push_back(Translations::Get(fmt::format("{}{}", TERM_PREFIX, term)));
    return words;
}

FeedbackData FeedbackData::FromAsset(const DataAsset& asset) {
    FeedbackData data;
    data._feedbackText = asset.StringArray("_feedbackText");
    AssetRules::RequireNotEmpty(asset, "_feedbackText", data._feedbackText.size());
    // An empty term would leave only the prefix to look up. The message gives the position counted
    // from zero, so the third entry is _feedbackText[2].
    for (std::size_t i = 0; i < data._feedbackText.size(); ++i) {
        if (data._feedbackText[i].empty()) AssetRules::Fail(asset, fmt::format("_feedbackText[{}]", i), "is empty");
    }
    return data;
}

FeedbackData FeedbackData::Fallback() { return FeedbackData(); }
