/*
 * Turns an environment's authored sky colours and layer list into named prefabs. Sky makes one
 * shaded quad; Layers first registers a template prefab for each layer, then a parent prefab whose
 * controllers look those templates up by name. Both go through RegisterOnce, so the name decides
 * identity: the first build under a name is kept, and later calls with that name get it back
 * whatever colours or look they pass.
 */
#include "track/BackdropPrefabs.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "track/CustomSkybox.hpp"
#include "track/Lensflare.hpp"
#include "track/ParallaxDeadzones.hpp"
#include "track/ParallaxObjectController.hpp"
#include "track/TemplateSize.hpp"

namespace {

// Callers keep the address of the result, EnvironmentData for one, so a registered prefab has to
// stay where it is.
const Prefab& RegisterOnce(const std::string& name, std::function<void(GameObject&)> build) {
    if (const Prefab* existing = Prefabs::Find(name)) return *existing;
    return Prefabs::Register(name, std::move(build));
}

constexpr int FLARE_SORTING_ORDER = 40;

}  // namespace

const Prefab& BackdropPrefabs::Sky(const std::string& prefabName, Color bottom, Color top) {
    return RegisterOnce(prefabName, [bottom, top](GameObject& root) {
        auto& mesh = root.AddComponent<MeshRenderer>();
        mesh.sortingOrder = SKY_SORTING_ORDER;
        // A unit-wide quad; the sky stretches it to the view's width every frame.
        mesh.vertices = {{{-0.5f, SKY_BOTTOM_Y}, bottom}, {{-0.5f, SKY_TOP_Y}, top},
                         {{0.5f, SKY_BOTTOM_Y}, bottom}, {{0.5f, SKY_TOP_Y}, top}};
        // Two triangles sharing the edge from corner 1 to corner 2. CustomSkybox::ApplyColors
        // recolours the corners by index, so a change to their order must be made there too.
        mesh.indices = {0, 1, 2, 2, 1, 3};
        auto& sky = root.AddComponent<CustomSkybox>();
        // Start pushes these fields onto the mesh, so without them the quad would turn to the
        // component's default red and blue.
        sky.bottomColor = bottom;
        sky.topColor = top;
    });
}

const Prefab& BackdropPrefabs::Layers(const std::string& prefabName, const BackdropLook& look) {
    for (const LayerLook& layer : look.layers) {
        const std::string copyName = prefabName + "/" + layer.name;
        const std::string firstSprite = layer.sprites.empty() ? std::string() : layer.sprites.front();
        // Registered before the parent, whose build finds it under this same name. Two layers with
        // one name would share the first one's template.
        RegisterOnce(copyName, [firstSprite, layer](GameObject& root) {
            auto& renderer = root.AddComponent<SpriteRenderer>(Sprite::Load(firstSprite, {0.5f, 0}));
            renderer.sortingOrder = layer.sortingOrder;
            renderer.opacity = layer.opacity;
            root.AddComponent<TemplateSize>();
        });
    }
    // Captures copies, so the builder does not depend on the caller's name and look still
    // existing.
    return RegisterOnce(prefabName, [prefabName, look](GameObject& root) {
        auto& deadzones = root.AddComponent<ParallaxDeadzones>();
        deadzones.onStartDeadzone = look.startDeadzone;
        deadzones.onGoalSpawnDeadzone = look.goalDeadzone;
        for (const LayerLook& layer : look.layers) {
            GameObject& object = root.CreateChild(layer.name);
            object.GetTransform().localPosition = layer.position;
            object.GetTransform().localScale = {layer.scale, layer.scale, 1};
            auto& controller = object.AddComponent<ParallaxObjectController>();
            controller.layerTemplate = Prefabs::Find(prefabName + "/" + layer.name);
            for (const std::string& art : layer.sprites) controller.sprites.push_back(Sprite::Load(art, {0.5f, 0}));
            controller.parallaxFactor = layer.parallaxFactor;
            controller.horizontalDistance = layer.horizontalDistance;
            controller.positionRandomness = Vec3{layer.positionRandomness};
            if (layer.isClearAtStart) deadzones.onStartDeadzoneObjects.emplace_back(controller);
            if (layer.isClearAtGoal) deadzones.onGoalSpawnDeadzoneObjects.emplace_back(controller);
        }
        if (!look.flare.empty()) {
            GameObject& flare = root.CreateChild("Lensflare");
            flare.AddComponent<SpriteRenderer>(Sprite::Load(look.flare)).sortingOrder = FLARE_SORTING_ORDER;
            flare.AddComponent<Lensflare>();
        }
    });
}
