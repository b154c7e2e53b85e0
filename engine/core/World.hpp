#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"

struct Prefab;
class SequenceRunner;
class TweenRunner;

// A request to change the active scene, reported on as it completes.
struct SceneLoad {
    std::string sceneName;
    // 0 when asked; 0.9 once the scene is ready to replace the current one; 1 when it has.
    float progress = 0;
    bool isDone = false;
    // False means the scene name is unknown; the current scene stays.
    bool succeeded = false;
    // While false the load waits at 0.9 without replacing the current scene.
    bool allowSceneActivation = true;
    Event<> onCompleted;
};

// Everything that runs: the active scene, the scene of objects that survive loads, the clock,
// the timed sequences and the tweens. One world exists at a time; `Step` runs one whole frame.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that is running, for the few services that have no object at hand.
    [[nodiscard]] static World* Current();

    Time time;
    // Raised at the start of each frame to take the input snapshot, and at the drawing step.
    Event<> onBeginFrame;
    Event<> onFixedStep;
    Event<> onDraw;

    [[nodiscard]] Scene& ActiveScene() { return *activeScene; }
    [[nodiscard]] Scene& PersistentScene() { return *persistentScene; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds a prefab's object tree at a world position and rotation (degrees), under `parent`
    // if given. Awake and OnEnable of its components run after the whole tree is built.
    GameObject& Instantiate(const Prefab& prefab, Vec3 position = {}, float rotationDegrees = 0,
                            GameObject* parent = nullptr);

    // Destruction happens at the end of the frame; until then the target still works.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Moves a root object (or the root above it) into the scene that survives scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Replaces the active scene at the end of a later frame; the returned record reports progress.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view sceneName);
    [[nodiscard]] bool IsLoadingScene() const { return pendingLoad != nullptr; }

    // Runs one frame of `unscaledDeltaSeconds` in the engine's fixed order.
    void Step(float unscaledDeltaSeconds);
    // Tells every component the application is quitting; call once before the world goes.
    void Quit();
    [[nodiscard]] bool IsQuitting() const { return isQuitting; }
    // Nobody sees this world (a headless run): components that only serve the eye get no
    // per-frame hooks, their Awake, Start and the rest still run.
    void SetUnseen(bool isUnseen);
    [[nodiscard]] bool IsUnseen() const { return isUnseen; }

    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* component : registry) {
            if (!component || component->isDestroyRequested) continue;
            if (!includeInactive && !component->Object().ActiveInHierarchy()) continue;
            if (auto* match = dynamic_cast<T*>(component)) return match;
        }
        return nullptr;
    }
    // Every match, in creation order, in any loaded scene.
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* component : registry) {
            if (!component || component->isDestroyRequested) continue;
            if (!includeInactive && !component->Object().ActiveInHierarchy()) continue;
            if (auto* match = dynamic_cast<T*>(component)) found.push_back(match);
        }
        return found;
    }
    [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
    [[nodiscard]] size_t ComponentCount() const;

    [[nodiscard]] SequenceRunner& Sequences() { return *sequences; }
    [[nodiscard]] TweenRunner& Tweens() { return *tweens; }

    // A unique number per world constructed in this run; addresses may repeat, serials do not.
    [[nodiscard]] uint64_t Serial() const { return serial; }

private:
    friend class Component;
    friend class GameObject;
    friend class Scene;

    // A reusable list for the objects whose activity changed; nested activity changes (from
    // OnEnable handlers) each take their own, so toggling objects allocates nothing once warm.
    struct HierarchyScratch {
        explicit HierarchyScratch(World& world);
        ~HierarchyScratch();
        HierarchyScratch(const HierarchyScratch&) = delete;
        HierarchyScratch& operator=(const HierarchyScratch&) = delete;
        World& world;
        std::vector<Ref<GameObject>>& objects;
    };

    void Register(Component& component);
    void Unregister(Component& component);
    // Brings a component's Awake/OnEnable/OnDisable in line with its object's state.
    void RefreshComponent(Component& component);
    void RefreshHierarchy(const std::vector<Ref<GameObject>>& changed);
    void RunStarts();
    void RunUpdates(void (Component::*hook)(), uint8_t hookBit);
    void ProcessDestroyQueue();
    // Tears an object tree down now, with OnDisable and OnDestroy.
    void DestroyImmediate(GameObject& object);
    void TearDown(GameObject& object);
    void DestroyScene(Scene& scene);
    void AdvanceSceneLoad();
    void CompactRegistry();
    void SyncDueHooks(const Component& component);
    // Keeps count of the objects carrying `tag` as they take it on (+1) and give it up (-1).
    void CountTag(const std::string& tag, int change);

    // How many objects carry each tag but the default one: a search for a tag that no object
    // carries (a goal not laid yet, looked for every frame) ends without walking the scenes.
    // Declared before the scenes, so it outlives every object.
    std::vector<std::pair<std::string, int>> tagCounts;
    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> persistentScene;
    std::unique_ptr<SequenceRunner> sequences;
    std::unique_ptr<TweenRunner> tweens;
    FixedStepAccumulator fixedSteps;

    // Every live component in creation order; destroyed ones leave a null until compaction.
    std::vector<Component*> registry;
    // Per registry slot, the per-frame hooks its component runs now: started, enabled and not
    // found idle. Kept in step with the component's state by SyncDueHooks.
    std::vector<uint8_t> dueHooks;
    bool isRegistryFragmented = false;
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<Component>> startScratch;
    std::vector<Ref<GameObject>> objectsToDestroy;
    std::vector<Ref<Component>> componentsToDestroy;
    // Components added while a prefab builds wait here for their Awake.
    std::vector<Ref<Component>> pendingRefresh;
    int buildDepth = 0;
    std::vector<std::unique_ptr<std::vector<Ref<GameObject>>>> hierarchyScratch;
    size_t hierarchyScratchDepth = 0;
    uint64_t serial;
    std::shared_ptr<SceneLoad> pendingLoad;
    bool isQuitting = false;
    bool isUnseen = false;
};
