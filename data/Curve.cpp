/*
 * Turns a list of timed keys into a value at a given time by drawing straight lines between
 * neighbours. The constructor and FromAsset both run their keys through CheckKeys, and Evaluate
 * depends on the strict order this ensures, both for its binary search and for its division.
 */
#include "data/Curve.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/platform/DataAssets.hpp"

namespace {

// Empty when the keys make a curve, else the reason.
std::string CheckKeys(const std::vector<Curve::Key>& keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!std::isfinite(keys[i].time) || !std::isfinite(keys[i].value)) return fmt::format("key {} is not a finite number", i);
        // Equal times are refused too, as they would make Evaluate divide by zero.
        if (i > 0 && !(keys[i].time > keys[i - 1].time)) return fmt::format("key {} is not later than the key before it", i);
    }
    return {};
}

}  // namespace

Curve::Curve(std::vector<Key> sortedKeys) : keys(std::move(sortedKeys)) {
    if (const std::string problem = CheckKeys(keys); !problem.empty()) throw std::invalid_argument(problem);
}

Curve Curve::FromAsset(const DataAsset& asset, const char* member) {
    std::vector<Key> read;
    for (const DataAsset& record : asset.ObjectArray(member)) read.push_back({record.Float("time"), record.Float("value")});
    std::string problem = read.empty() ? "has no keys" : CheckKeys(read);
    if (!problem.empty()) throw DataAssetError(fmt::format("{}: member '{}' {}", asset.Where(), member, problem));
    // The keys are already checked, so they are moved straight in rather than checked again by the
    // constructor.
    Curve curve;
    curve.keys = std::move(read);
    return curve;
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // Written as a negation so that a NaN time also ends here, with the first key's value.
    if (!(time > keys.front().time)) return keys.front().value;
    if (!(time < keys.back().time)) return keys.back().value;
    // The time now lies strictly between the first and last keys, so the search cannot return
    // begin or end, and both neighbours exist. For keys (2, 1) and (4, 5) at time 3 the result is
    // 1 + 4 * 1 / 2 = 3.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    const Key& b = *after;
    const Key& a = *(after - 1);
    return a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
}
