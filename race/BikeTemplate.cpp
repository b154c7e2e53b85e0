/*
 * Assembles the parts every bike shares and registers them as a prefab whose builder reads the
 * tuning asset before calling Build.
 */
#include "race/BikeTemplate.hpp"

#include <string>

#include "data/BikeTuning.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/physics/CircleCollider.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "race/BikePhysics.hpp"
#include "race/BikeRespawner.hpp"
#include "race/SpinChecker.hpp"

namespace BikeTemplate {

void Build(GameObject& root, const BikeTuning& tuning) {
    root.AddComponent<BikePhysics>().tuning = tuning;
    root.AddComponent<SpinChecker>();
    root.AddComponent<BikeRespawner>();
    root.AddComponent<CircleCollider>(PICKUP_RADIUS);
    // BikeRespawner searches the children for its sprite, so the blink tints this one.
    root.CreateChild("Sprite").AddComponent<SpriteRenderer>();
}

const Prefab& GetPrefab() {
    // The static reference registers the prefab on the first call only; later calls return the
    // same one.
    static const Prefab& prefab = Prefabs::Register(std::string(PREFAB_NAME), [](GameObject& root) {
        // Keeps its value between runs of the builder, so repeated failures do not fill the log.
        static bool isReported = false;
        std::string error;
        const std::optional<BikeTuning> tuning = BikeTuning::TryLoad(BikeTuning::ASSET_NAME, error);
        if (!tuning && !isReported) {
            isReported = true;
            Log::Error("The bike template's tuning could not be read; bikes stand still. {}", error);
        }
        Build(root, tuning ? *tuning : BikeTuning{});
    });
    return prefab;
}

}  // namespace BikeTemplate
