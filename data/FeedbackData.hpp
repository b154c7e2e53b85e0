#pragma once

#include "engine/core/RandomStream.hpp"
#include "engine/platform/DataAssets.hpp"

#include <string>
#include <string_view>
#include <vector>

// Praise words for clean landings; each entry is a term without its "FEEDBACK_" prefix.
struct FeedbackData {
    static constexpr std::string_view ASSET_NAME = "FeedbackData";
    static constexpr std::string_view TERM_PREFIX = "FEEDBACK_";

    std::vector<std::string> _feedbackText;
    // The praise word is drawn at landings, a cosmetic draw: a stream of its own, kept with the
    // table the run read, keeps it from shifting the race's or the career's draws.
    mutable RandomStream draws;

    // One word drawn from the praise words' own stream, translated.
    [[nodiscard]] std::string RandomFeedbackText() const;
    // Every word RandomFeedbackText may give, in the current language.
    [[nodiscard]] std::vector<std::string> AllFeedbackTexts() const;

    // Throws DataAssetError naming the member when the list is empty.
    [[nodiscard]] static FeedbackData FromAsset(const DataAsset& asset);
    [[nodiscard]] static FeedbackData Fallback();
};
