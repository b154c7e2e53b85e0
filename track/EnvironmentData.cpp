/*
 * Turns an environment's data asset into prefabs for its track pieces, sky and backdrop layers,
 * and rejects an asset that is malformed. ReadLooks is the half that the other paths share: with
 * the small Read helpers it gathers the asset into plain values and reports a bad member through
 * AssetRules. FromAsset goes on to make prefabs from those values, while Check and Problem stop
 * once the reading is done. A DataAssetError passes through FromAsset and Check to the caller;
 * Load turns it into a logged nullopt and Problem into the returned text.
 */
#include "track/EnvironmentData.hpp"

#include <cstdlib>

#include "data/AssetRules.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/DataAssets.hpp"
#include "track/BackdropPrefabs.hpp"
#include "track/TrackPieces.hpp"

namespace {

// "#rrggbb" or "#rrggbbaa".
Color ReadColor(const DataAsset& asset, std::string_view member) {
    const std::string text = asset.String(member);
    // The length is tested first, so text[0] is not reached for an empty string. The digit search
    // starts at 1 to step over the '#', and as every later character must be a hex digit, the
    // strtol calls below need no error handling.
    const bool isHex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                       text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!isHex) AssetRules::Fail(asset, member, "is not a colour written #rrggbb or #rrggbbaa");
    // Takes the two digits at the given index and scales 0..255 to 0..1. For "#ff8000" the indices
    // 1, 3 and 5 give 255, 128 and 0, so 1, about 0.502 and 0; with 7 characters there is no index
    // 7 to read and alpha becomes 1.
    auto channel = [&](size_t at) {
        return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.f;
    };
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.f};
}

Vec2 ReadVec2(const DataAsset& asset, std::string_view member) {
    const std::vector<float> values = asset.FloatArray(member);
    // Must come before the indexing, because reading values[1] of a shorter array is undefined
    // behaviour.
    AssetRules::RequireLength(asset, member, values.size(), 2, "two numbers");
    return {values[0], values[1]};
}

Deadzone ReadDeadzone(const DataAsset& asset, std::string_view member) {
    const std::vector<int> values = asset.IntArray(member);
    AssetRules::RequireLength(asset, member, values.size(), 2, "left and right");
    // Equal ends are accepted: {400, 400} passes as a zone of no width, while {400, 300} is
    // refused.
    if (values[1] < values[0]) AssetRules::Fail(asset, member, "ends left of where it begins");
    return {values[0], values[1]};
}

// A picture named by the asset: inside the art folder, as the bike catalogue's are.
std::string ReadArt(const DataAsset& asset, std::string_view member) {
    std::string name = asset.String(member);
    AssetRules::RequireArtName(asset, member, name);
    return name;
}

// The ordinary ramps and the reward ramp both come through here, so a change to a limit applies to
// both.
RampLook ReadRamp(const DataAsset& ramp) {
    RampLook look;
    look.art = ReadArt(ramp, "art");
    look.lipDegrees = ramp.Float("lipDegrees");
    // Flatter than the bike's 0.1 rad climbing check, a kicker would be ridden through.
    if (look.lipDegrees < TrackPieces::FIRST_STEP_DEGREES || look.lipDegrees > 60) {
        AssetRules::Fail(ramp, "lipDegrees", "must lie between 6 and 60 degrees");
    }
    look.height = ramp.Float("height");
    AssetRules::RequireAtLeast(ramp, "height", look.height, 20.f);
    look.landingTiles = ramp.Int("landingTiles");
    AssetRules::RequireAtLeast(ramp, "landingTiles", look.landingTiles, 1);
    // An absent member means no coins, which passes the check below; a negative count written in
    // the asset does not.
    look.coins = ramp.Has("coins") ? ramp.Int("coins") : 0;
    AssetRules::RequireAtLeast(ramp, "coins", look.coins, 0);
    return look;
}

LayerLook ReadLayer(const DataAsset& layer) {
    LayerLook look;
    look.name = layer.String("name");
    look.sprites = layer.StringArray("sprites");
    AssetRules::RequireNotEmpty(layer, "sprites", look.sprites.size());
    for (std::size_t at = 0; at < look.sprites.size(); ++at) {
        // The index goes into the member name so that the error points at one picture: a bad third
        // entry is reported as "sprites[2]".
        AssetRules::RequireArtName(layer, "sprites[" + std::to_string(at) + "]", look.sprites[at]);
    }
    look.parallaxFactor = ReadVec2(layer, "parallaxFactor");
    look.horizontalDistance = layer.Int("horizontalDistance");
    look.positionRandomness = ReadVec2(layer, "positionRandomness");
    const std::vector<float> position = layer.FloatArray("position");
    AssetRules::RequireLength(layer, "position", position.size(), 3, "x, y and z");
    look.position = {position[0], position[1], position[2]};
    // The default of 1 applies only when the member is absent. A written 0 or negative scale is
    // refused by the minimum, not replaced.
    look.scale = layer.Has("scale") ? layer.Float("scale") : 1.f;
    AssetRules::RequireAtLeast(layer, "scale", look.scale, 0.01f);
    look.sortingOrder = layer.Int("sortingOrder");
    look.opacity = layer.Has("opacity") ? layer.Float("opacity") : 1.f;
    // The && keeps Bool from being asked for a member that is absent, so a layer without the flag
    // counts as not cleared. The goal flag works the same way.
    look.isClearAtStart = layer.Has("clearAtStart") && layer.Bool("clearAtStart");
    look.isClearAtGoal = layer.Has("clearAtGoal") && layer.Bool("clearAtGoal");
    return look;
}

}  // namespace

// The sky and the backdrop layers don't count here, and a single ramp is enough. A default-made
// EnvironmentData, such as SpawnEnvironment uses when loading fails, gives false.
bool EnvironmentData::HasPieces() const {
    return flatTerrainTemplate && startTemplate && goalTemplate && rewardBoxTemplate && !rampTemplates.empty();
}

std::string_view EnvironmentData::AssetName(EnvType env) {
    switch (env) {
        case EnvType::DESERT: return "EnvironmentDesert";
        case EnvType::ICE: return "EnvironmentIce";
        case EnvType::BEACH: return "EnvironmentBeach";
    }
    // Reached only by a value outside the enum, such as a number cast to EnvType; it falls back to
    // the beach.
    return "EnvironmentBeach";
}

namespace {

// Everything an environment asset says, read and checked before any prefab is made.
struct EnvironmentLooks {
    std::string name;
    PieceArt art;
    std::vector<RampLook> ramps;
    RampLook reward;
    BackdropLook backdrop;
};

// Makes no prefab, so Check can run it for its errors alone. Members are read in a fixed order and
// the first fault ends the reading, so an asset with several faults reports one at a time.
EnvironmentLooks ReadLooks(const DataAsset& asset) {
    EnvironmentLooks looks;
    looks.name = asset.String("name");
    const DataAsset pieces = asset.Object("pieces");
    PieceArt& art = looks.art;
    art.flat = ReadArt(pieces, "flat");
    art.goal = ReadArt(pieces, "goal");
    art.gate = ReadArt(pieces, "gate");
    art.startArch = ReadArt(pieces, "startArch");
    art.goalArch = ReadArt(pieces, "goalArch");
    const std::vector<DataAsset> ramps = pieces.ObjectArray("ramps");
    AssetRules::RequireNotEmpty(pieces, "ramps", ramps.size());
    for (const DataAsset& ramp : ramps) looks.ramps.push_back(ReadRamp(ramp));
    looks.reward = ReadRamp(pieces.Object("rewardRamp"));

    const DataAsset backdrop = asset.Object("backdrop");
    BackdropLook& look = looks.backdrop;
    look.name = looks.name;
    look.skyBottom = ReadColor(backdrop, "skyBottomColor");
    look.skyTop = ReadColor(backdrop, "skyTopColor");
    for (const DataAsset& layer : backdrop.ObjectArray("layers")) look.layers.push_back(ReadLayer(layer));
    // The loop above runs zero times for an empty array without complaint, so the emptiness has to
    // be caught here.
    if (look.layers.empty()) AssetRules::Fail(backdrop, "layers", "has no layer");
    look.startDeadzone = ReadDeadzone(backdrop, "startDeadzone");
    look.goalDeadzone = ReadDeadzone(backdrop, "goalDeadzone");
    // Empty means no flare.
    look.flare = backdrop.String("flare");
    if (!look.flare.empty()) AssetRules::RequireArtName(backdrop, "flare", look.flare);
    return looks;
}

}  // namespace

// The looks are thrown away on purpose: what matters is whether reading them throws.
void EnvironmentData::Check(const DataAsset& asset) { static_cast<void>(ReadLooks(asset)); }

std::string EnvironmentData::Problem(EnvType env) {
    // Covers both loading the asset and checking it. Only DataAssetError becomes text; another
    // kind of exception would still leave this function.
    try {
        Check(DataAssets::Load(AssetName(env)));
    } catch (const DataAssetError& error) {
        return error.what();
    }
    return {};
}

EnvironmentData EnvironmentData::FromAsset(const DataAsset& asset) {
    const EnvironmentLooks looks = ReadLooks(asset);
    EnvironmentData data;
    data.name = looks.name;
    // Puts the environment's name into each prefab name, so that sets with different names don't
    // collide. For a name of "Dunes" the second ramp is "Env/Dunes/Ramp1".
    const std::string prefix = "Env/" + data.name + "/";
    const PieceArt& art = looks.art;
    const std::vector<RampLook>& rampLooks = looks.ramps;
    const RampLook& rewardLook = looks.reward;
    const BackdropLook& look = looks.backdrop;

    // Everything is read before any prefab is made, so a bad asset leaves nothing half-built.
    data.flatTerrainTemplate = &TrackPieces::Flat(prefix + "Flat", art.flat);
    // The index in the name keeps the ramps distinct, and rampTemplates keeps the asset's order.
    for (size_t i = 0; i < rampLooks.size(); ++i) {
        data.rampTemplates.push_back(&TrackPieces::Ramp(prefix + "Ramp" + std::to_string(i), rampLooks[i], art.flat, false));
    }
    data.rewardBoxTemplate = &TrackPieces::Ramp(prefix + "RewardRamp", rewardLook, art.flat, true);
    data.startTemplate = &TrackPieces::Start(prefix + "Start", art);
    data.goalTemplate = &TrackPieces::Goal(prefix + "Goal", art);
    for (const std::string& name : TrackPieces::GoalArt(art)) data.lateArt.push_back(Sprite::Load(name));
    data.sky = &BackdropPrefabs::Sky(prefix + "Sky", look.skyBottom, look.skyTop);
    data.parallaxLayers = &BackdropPrefabs::Layers(prefix + "Layers", look);
    return data;
}

std::optional<EnvironmentData> EnvironmentData::Load(EnvType env) {
    try {
        // The returned set holds plain pointers to the prefabs, so copying it is cheap and doesn't
        // duplicate them.
        return FromAsset(DataAssets::Load(AssetName(env)));
    } catch (const DataAssetError& error) {
        Log::Error("{}", error.what());
        return std::nullopt;
    }
}
