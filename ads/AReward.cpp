/*
 * Bundles a request's kind with its two callbacks, and runs a callback only when one was given.
 */
#include "ads/AReward.hpp"

#include <utility>

AReward::ADData AReward::ADStructure(std::function<void()> onSuccess, std::function<void()> onFailure, ADtype type) {
    return ADData{type, std::move(onSuccess), std::move(onFailure)};
}

void AReward::Tapper(const std::function<void()>& exerciser) {
    if (exerciser) exerciser();
}
