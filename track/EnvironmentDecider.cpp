/*
 * Picks the environment for a track, builds its sky and backdrop in the scene and can cross-fade
 * to another. Awake chooses a type, from the override or through GetEnvType, and SpawnEnvironment
 * builds it from the set that DataOf loads and keeps. The dealt sequence lives in the
 * EnvironmentSequence service, not in the component, so separate deciders read the same one.
 * FadeEnv spawns the new environment beside the old, makes it current at once, then after a delay
 * tweens their opacities in opposite directions.
 */
#include "track/EnvironmentDecider.hpp"

#include <algorithm>
#include <string>

#include "career/GrandPrix.hpp"
#include "career/LevelController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RandomStream.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/Tweens.hpp"
#include "track/CustomSkybox.hpp"
#include "track/ParallaxObjectController.hpp"

namespace {

void Collect(GameObject* root, std::vector<ParallaxObjectController*>& out) {
    if (root) root->GetComponentsInChildren(out, true);
}

CustomSkybox* SkyOf(const EnvironmentContainer& env) {
    GameObject* sky = env.sky.Get();
    return sky ? sky->GetComponentInChildren<CustomSkybox>(true) : nullptr;
}

}  // namespace

// The override wins over the championship's track; with neither, the beach is shown.
void EnvironmentDecider::Awake() {
    EnvType env = EnvType::BEACH;
    if (envOverride) {
        env = *envOverride;
    } else if (LevelController* championship = LevelController::Instance()) {
        env = GetEnvType(championship->GetCurrentLevel().index);
    }
    currentEnv = SpawnEnvironment(env);
}

EnvType EnvironmentDecider::GetEnvType(int level) {
    // A damaged save's number would otherwise grow the sequence without end (and overflow the
    // draw-ahead sum at the largest int).
    level = GrandPrix::ClampTrack(level);
    std::vector<EnvType>& envSeq = EnvironmentSequence::Instance().dealt;
    // The first grand prix is always at the beach.
    if (envSeq.empty()) envSeq.assign(3, EnvType::BEACH);
    // Position p holds track p + 1. With three entries dealt, asking for track 3 draws positions 3
    // to 7: 3 and 6 start a grand prix and draw, while 4, 5 and 7 copy the one before. One pass
    // leaves level + 5 entries, enough to end the loop.
    while (static_cast<size_t>(level) >= envSeq.size()) {
        EnvType last = envSeq.back();
        for (int position = static_cast<int>(envSeq.size()); position <= level + DRAW_AHEAD; ++position) {
            if (position % 3 != 0) {
                envSeq.push_back(last);
                continue;
            }
            // Drawn from the grand prix's own number, not the shared generator: a cup keeps its
            // environment across restarts, however far the sequence had been drawn before.
            RandomStream draws(ENV_SEED + position / 3);
            // Starting from the previous environment makes the loop draw at least once, and it
            // repeats until the result differs.
            EnvType next = last;
            while (next == last) next = static_cast<EnvType>(draws.Range(0, ENV_TYPE_COUNT));
            envSeq.push_back(next);
            last = next;
        }
    }
    // Levels count from 1: track 4 reads index 3, the first of the second grand prix.
    return envSeq[static_cast<size_t>(level - 1)];
}

// A failed load leaves the slot empty, so the next call tries again. The pointer leads into
// envData and holds only while that slot is left alone.
const EnvironmentData* EnvironmentDecider::DataOf(EnvType env) {
    auto& slot = envData[static_cast<size_t>(env)];
    if (!slot) slot = EnvironmentData::Load(env);
    return slot ? &*slot : nullptr;
}

// Leaves currentEnv to the caller, which lets FadeEnv hold two environments at once. Without data
// the container has null objects, so its users must test them.
EnvironmentContainer EnvironmentDecider::SpawnEnvironment(EnvType env) {
    World& world = GetWorld();
    GameObject& root = world.CreateObject("Environment" + std::to_string(static_cast<int>(env)));
    const EnvironmentData* data = DataOf(env);
    if (!data) return EnvironmentContainer(EnvironmentData{}, nullptr, nullptr);
    Ref<GameObject> sky;
    Ref<GameObject> layers;
    if (data->sky) {
        GameObject& made = world.Instantiate(*data->sky, skyPosition, 0, &root);
        made.GetTransform().localScale = skyScale;
        sky = made;
    }
    if (data->parallaxLayers) {
        GameObject& made = world.Instantiate(*data->parallaxLayers, parallaxLayerPosition, 0, &root);
        made.GetTransform().localScale = parallaxLayerScale;
        layers = made;
    }
    return EnvironmentContainer(*data, sky, layers);
}

Sequence EnvironmentDecider::FadeEnv(EnvType toType) {
    if (!currentEnv) {
        currentEnv = SpawnEnvironment(toType);
        co_return;
    }
    // A copy, because currentEnv is overwritten below while the fade still needs the old objects.
    EnvironmentContainer old = *currentEnv;
    EnvironmentContainer next = SpawnEnvironment(toType);
    CustomSkybox* oldSky = SkyOf(old);
    CustomSkybox* newSky = SkyOf(next);
    if (newSky) newSky->SetAlpha(0);
    auto setDepth = [](const Ref<GameObject>& part, float z) {
        // Moves the shared root, not the part itself, so the sky and the layers of one environment
        // shift in depth together.
        if (GameObject* object = part.Get(); object && object->Parent()) object->Parent()->GetTransform().localPosition.z = z;
    };
    setDepth(old.sky, 5);
    setDepth(next.sky, 0);
    std::vector<ParallaxObjectController*> oldLayers;
    std::vector<ParallaxObjectController*> newLayers;
    Collect(old.parallaxlayers.Get(), oldLayers);
    Collect(next.parallaxlayers.Get(), newLayers);
    // The layer remembers this value and applies it to copies it lays later, so none appears at
    // full strength during the delay.
    for (ParallaxObjectController* layer : newLayers) layer->SetAlpha(0);
    currentEnv = next;
    co_await WaitSeconds(FADE_DELAY_SECONDS);

    std::vector<Ref<ParallaxObjectController>> oldRefs(oldLayers.begin(), oldLayers.end());
    std::vector<Ref<ParallaxObjectController>> newRefs(newLayers.begin(), newLayers.end());
    Ref<CustomSkybox> oldSkyRef(oldSky);
    Ref<CustomSkybox> newSkyRef(newSky);
    // The value falls from 1 to 0; at 0.25 the old set has a quarter of its opacity and the new
    // one 0.75. The coroutine ends without waiting for the tween, so the callbacks capture by
    // value.
    Tweens::Float(Object(), "EnvFade", 1, 0, FADE_SECONDS, Ease::Linear,
                  [oldRefs, newRefs, oldSkyRef, newSkyRef](float v) {
                      for (const auto& layer : oldRefs) if (layer) layer->SetAlpha(v);
                      for (const auto& layer : newRefs) if (layer) layer->SetAlpha(1 - v);
                      if (oldSkyRef) oldSkyRef->SetAlpha(v);
                      if (newSkyRef) newSkyRef->SetAlpha(1 - v);
                  })
        .OnComplete([old] {
            // The old objects are switched off, not destroyed.
            if (GameObject* sky = old.sky.Get()) sky->SetActive(false);
            if (GameObject* layers = old.parallaxlayers.Get()) layers->SetActive(false);
        });
}
