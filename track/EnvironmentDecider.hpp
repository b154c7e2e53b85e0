#pragma once

#include <array>
#include <optional>
#include <vector>

#include "base/Services.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/sequence/Sequence.hpp"
#include "track/EnvType.hpp"
#include "track/EnvironmentContainer.hpp"
#include "track/EnvironmentData.hpp"

// The environments dealt to the tracks so far in this run, drawn ahead as they are asked for.
class EnvironmentSequence : public Service<EnvironmentSequence> {
public:
    std::vector<EnvType> dealt;
};

// Decides which environment each track is raced in (a grand prix of three tracks shares one, and
// consecutive grand prix never do), builds that environment's sky and backdrop in the scene and
// hands its piece set to the terrain builder.
class EnvironmentDecider : public Component {
public:
    static constexpr float FADE_DELAY_SECONDS = 1.25f;
    static constexpr float FADE_SECONDS = 2;
    // How far past the asked track the sequence is drawn ahead.
    static constexpr int DRAW_AHEAD = 4;
    // Added to a grand prix's index to seed its environment draw.
    static constexpr int ENV_SEED = 7331;

    // Indexed by EnvType; an empty entry is read from its asset when first needed.
    std::array<std::optional<EnvironmentData>, ENV_TYPE_COUNT> envData;
    Vec3 skyPosition{};
    Vec3 skyScale{1, 1, 1};
    Vec3 parallaxLayerPosition{};
    Vec3 parallaxLayerScale{1, 1, 1};
    // Set before the object wakes to show another environment than the current track's (the viewer).
    std::optional<EnvType> envOverride;

    // Builds the environment of the championship's current track.
    void Awake() override;

    [[nodiscard]] static EnvType GetEnvType(int level);
    [[nodiscard]] static const std::vector<EnvType>& EnvSequence() { return EnvironmentSequence::Instance().dealt; }
    // Forgets what was dealt (the sequence is made if it was not).
    static void ResetEnvSequence() { Services::Remake<EnvironmentSequence>(); }

    [[nodiscard]] EnvironmentContainer* GetCurrentEnvironment() { return currentEnv ? &*currentEnv : nullptr; }
    EnvironmentContainer SpawnEnvironment(EnvType env);
    // The level-select cross-fade from the current backdrop to another environment's.
    Sequence FadeEnv(EnvType toType);

private:
    [[nodiscard]] const EnvironmentData* DataOf(EnvType env);

    std::optional<EnvironmentContainer> currentEnv;
};
