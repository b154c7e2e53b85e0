#pragma once

#include "engine/render/Sprite.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "track/EnvType.hpp"

class DataAsset;
struct Prefab;

// The authored set of one environment: its track pieces, its sky and its backdrop layers, as
// prefabs built from the environment's data asset ("EnvironmentDesert", ...).
struct EnvironmentData {
    std::string name;
    std::vector<const Prefab*> rampTemplates;
    const Prefab* flatTerrainTemplate = nullptr;
    const Prefab* startTemplate = nullptr;
    const Prefab* goalTemplate = nullptr;
    const Prefab* rewardBoxTemplate = nullptr;
    const Prefab* sky = nullptr;
    const Prefab* parallaxLayers = nullptr;
    // Pictures of pieces laid only late in a race, held (not yet decoded) so that a race can hand
    // them to the window before it starts.
    std::vector<Sprite> lateArt;

    [[nodiscard]] bool HasPieces() const;

    [[nodiscard]] static std::string_view AssetName(EnvType env);
    // Builds (once per run and name) the prefabs the asset describes. Throws DataAssetError naming
    // the asset's file and the member at fault.
    [[nodiscard]] static EnvironmentData FromAsset(const DataAsset& asset);
    // Reads the asset as FromAsset does, making no prefab. Throws DataAssetError.
    static void Check(const DataAsset& asset);
    // Empty when the environment's asset can be read and every art name in it lies inside the art
    // folder, else why not (naming the file and member). Makes no prefab.
    [[nodiscard]] static std::string Problem(EnvType env);
    // The environment's set, read once per run; nullopt after logging the reason when the asset is
    // missing or malformed.
    [[nodiscard]] static std::optional<EnvironmentData> Load(EnvType env);
};
