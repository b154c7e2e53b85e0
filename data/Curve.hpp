#pragma once

#include <vector>

class DataAsset;

// A curve of authored keys, straight between neighbouring keys and flat beyond the first and
// last. Keys are sorted by time, each time later than the one before.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
    };

    Curve() = default;
    // Throws std::invalid_argument for unsorted or non-finite keys.
    explicit Curve(std::vector<Key> sortedKeys);

    // Reads an array of {"time", "value"} records; throws DataAssetError naming the asset and
    // member when it is empty, malformed or unsorted.
    static Curve FromAsset(const DataAsset& asset, const char* member);

    // 0 for a curve without keys.
    [[nodiscard]] float Evaluate(float time) const;
    [[nodiscard]] const std::vector<Key>& Keys() const { return keys; }

private:
    std::vector<Key> keys;
};
