/*
 * Runs the frame loop and the life cycle of objects and components. Step drives a frame from input
 * through fixed steps, starts, updates and drawing to destruction, scene change and compaction.
 * Components sit in the registry, whose slots run parallel to dueHooks; RefreshComponent wakes and
 * enables them and queues them for RunStarts, and TearDown or the destroy queue takes them out.
 * Removal only empties a slot, so indices stay valid while hooks run, and CompactRegistry closes
 * the gaps at the end of the frame.
 */
#include "engine/core/World.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/sequence/SequenceRunner.hpp"
#include "engine/tween/TweenRunner.hpp"

namespace {

World* currentWorld = nullptr;
// Marks a component without a registry slot. Unregister, SyncDueHooks and TearDown pass over it,
// so meeting the same component twice has no further effect.
constexpr size_t NOT_REGISTERED = std::numeric_limits<size_t>::max();
// Destroy handlers may destroy more; a few rounds settle any sane cascade.
constexpr int MAX_DESTROY_ROUNDS = 16;

// Depth-first over active objects, in hierarchy order.
GameObject* FindTagged(GameObject& object, std::string_view tag) {
    // Returning here prunes the whole subtree, so children of an object awaiting destruction are
    // not found either, even when they carry no request of their own.
    if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) return nullptr;
    if (object.CompareTag(tag)) return &object;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (GameObject* found = FindTagged(object.Child(i), tag)) return found;
    }
    return nullptr;
}

}  // namespace

World::World()
    : activeScene(std::make_unique<Scene>(*this, "Untitled")),
      persistentScene(std::make_unique<Scene>(*this, "DontDestroyOnLoad")),
      sequences(std::make_unique<SequenceRunner>()),
      tweens(std::make_unique<TweenRunner>()) {
    static uint64_t lastSerial = 0;
    serial = ++lastSerial;
    assert(!currentWorld && "only one world runs at a time");
    currentWorld = this;
}

World::~World() {
    // Set before the teardown so that OnDisable and OnDestroy handlers can tell quitting from
    // ordinary destruction.
    isQuitting = true;
    DestroyScene(*activeScene);
    DestroyScene(*persistentScene);
    ProcessDestroyQueue();
    // The runners go after the scenes because tearing a component down still calls StopAllOwnedBy
    // on the sequences.
    sequences.reset();
    tweens.reset();
    if (currentWorld == this) currentWorld = nullptr;
}

World* World::Current() { return currentWorld; }

World::HierarchyScratch::HierarchyScratch(World& owner)
    : world(owner),
      objects([&]() -> std::vector<Ref<GameObject>>& {
          // The depth counts the lists in use, so a nested scratch takes the next one and a list
          // is made only when all are taken. Each sits behind a unique_ptr because growing the
          // outer vector would otherwise move lists that outer scratches still refer to.
          if (owner.hierarchyScratchDepth == owner.hierarchyScratch.size()) {
              owner.hierarchyScratch.push_back(std::make_unique<std::vector<Ref<GameObject>>>());
          }
          return *owner.hierarchyScratch[owner.hierarchyScratchDepth++];
      }()) {}

World::HierarchyScratch::~HierarchyScratch() {
    // Clearing keeps the capacity for the next user. Lowering the depth gives back the right list
    // only if scratches end in the reverse order of their creation, as nested locals do.
    objects.clear();
    --world.hierarchyScratchDepth;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    if (!parent) return activeScene->CreateObject(std::move(name));
    auto child = std::make_unique<GameObject>(*this, *parent->scene, std::move(name));
    child->parent = parent;
    // A child made under an inactive object starts inactive, so its components wait for Awake
    // until the object becomes active.
    child->isActiveInHierarchy = parent->isActiveInHierarchy;
    parent->children.push_back(std::move(child));
    return *parent->children.back();
}

GameObject& World::Instantiate(const Prefab& prefab, Vec3 position, float rotationDegrees, GameObject* parent) {
    // While the depth is above zero, RefreshComponent only queues. A prefab instantiated inside
    // another's build leaves the queue to the outermost call.
    ++buildDepth;
    GameObject& root = CreateObject(prefab.name, parent);
    root.prefab = &prefab;
    // The parent is already attached here, which SetPosition and SetRotationDegrees need to turn
    // world values into local ones.
    root.transform.SetPosition(position);
    root.transform.SetRotationDegrees(rotationDegrees);
    if (prefab.build) prefab.build(root);
    if (--buildDepth == 0) {
        std::vector<Ref<Component>> built;
        // Swapped out first because an Awake or OnEnable below may instantiate another prefab,
        // which fills and drains pendingRefresh while this loop is still running.
        built.swap(pendingRefresh);
        for (const Ref<Component>& component : built) {
            if (Component* live = component.Get()) RefreshComponent(*live);
        }
    }
    return root;
}

void World::Destroy(GameObject& object) {
    // Repeated requests are dropped, so an object is queued once. The queue holds a Ref, which
    // reads null if the destruction of an ancestor takes the object first.
    if (object.isDestroyRequested) return;
    object.isDestroyRequested = true;
    objectsToDestroy.emplace_back(object);
}

void World::Destroy(Component& component) {
    if (component.isDestroyRequested) return;
    component.isDestroyRequested = true;
    componentsToDestroy.emplace_back(component);
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent) root = root->parent;
    if (root->scene == persistentScene.get()) return;
    std::unique_ptr<GameObject> moved = root->DetachFromParent();
    moved->SetSceneRecursive(*persistentScene);
    persistentScene->roots.push_back(std::move(moved));
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string_view sceneName) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = std::string(sceneName);
    // An unknown name is answered at once: the record is done, succeeded stays false and
    // onCompleted is not raised.
    if (!Scenes::Find(sceneName)) {
        Log::Error("Scene '{}' is not registered; staying in '{}'.", sceneName, activeScene->Name());
        load->isDone = true;
        return load;
    }
    if (pendingLoad) {
        Log::Warn("Scene '{}' replaces the pending load of '{}'.", sceneName, pendingLoad->sceneName);
        // Marked done so that a caller polling the replaced record does not wait forever; its
        // succeeded stays false.
        pendingLoad->isDone = true;
    }
    pendingLoad = load;
    return load;
}

void World::AdvanceSceneLoad() {
    if (!pendingLoad) return;
    std::shared_ptr<SceneLoad> load = pendingLoad;
    // The first frame only reports readiness, so callers see the load in progress at least once.
    if (load->progress < 0.9f) {
        // A load requested in the Update of frame 10 reaches 0.9 at the end of frame 10 and
        // replaces the scene at the end of frame 11 at the earliest.
        load->progress = 0.9f;
        return;
    }
    if (!load->allowSceneActivation) return;
    // Cleared before any handler runs, so a load requested during the teardown or build becomes
    // the new pending one and is not wiped. The local pointer keeps this record alive meanwhile.
    pendingLoad.reset();
    const Scenes::Builder* build = Scenes::Find(load->sceneName);
    DestroyScene(*activeScene);
    activeScene = std::make_unique<Scene>(*this, load->sceneName);
    ++buildDepth;
    if (build && *build) (*build)(*activeScene);
    if (--buildDepth == 0) {
        std::vector<Ref<Component>> built;
        built.swap(pendingRefresh);
        for (const Ref<Component>& component : built) {
            if (Component* live = component.Get()) RefreshComponent(*live);
        }
    }
    load->progress = 1;
    load->isDone = true;
    load->succeeded = true;
    load->onCompleted();
}

void World::Register(Component& component) {
    // The index is the slot this component is about to take. Both arrays must grow together, and
    // the hook byte stays 0 until the component has started.
    component.registryIndex = registry.size();
    registry.push_back(&component);
    dueHooks.push_back(0);
}

void World::SyncDueHooks(const Component& component) {
    if (component.registryIndex == NOT_REGISTERED) return;
    const bool isRunning =
        component.started && component.isEnableNotified && !(isUnseen && component.OnlyServesTheEye());
    // The complement widens to int and sets the high bits, so the mask brings it back to real
    // hooks: those not found idle.
    const auto due = static_cast<uint8_t>(~component.idleHooks & Component::ALL_HOOKS);
    dueHooks[component.registryIndex] = isRunning ? due : 0;
}

void World::Unregister(Component& component) {
    if (component.registryIndex == NOT_REGISTERED) return;
    // The slot is emptied, not erased, so a running loop over the registry does not shift. The
    // hook byte must be zeroed too, since RunUpdates calls through the slot without a null check.
    registry[component.registryIndex] = nullptr;
    dueHooks[component.registryIndex] = 0;
    component.registryIndex = NOT_REGISTERED;
    isRegistryFragmented = true;
}

void World::CompactRegistry() {
    if (!isRegistryFragmented) return;
    size_t kept = 0;
    for (size_t i = 0; i < registry.size(); ++i) {
        Component* component = registry[i];
        if (!component) continue;
        // The write position never passes the read position, so moving in place loses nothing and
        // keeps creation order. For slots A, null, B, the result is A, B and B's index goes from 2
        // to 1.
        component->registryIndex = kept;
        dueHooks[kept] = dueHooks[i];
        registry[kept++] = component;
    }
    registry.resize(kept);
    dueHooks.resize(kept);
    isRegistryFragmented = false;
}

void World::RefreshComponent(Component& component) {
    if (buildDepth > 0) {
        pendingRefresh.emplace_back(component);
        return;
    }
    GameObject& object = *component.owner;
    if (!object.isActiveInHierarchy) {
        if (component.isEnableNotified) {
            // The flag changes before the hook is called, so a refresh triggered from inside
            // OnDisable does not call it again.
            component.isEnableNotified = false;
            SyncDueHooks(component);
            component.OnDisable();
        }
        // Deactivating the object stops the component's sequences, whereas disabling only the
        // component, handled further down, leaves them running.
        sequences->StopAllOwnedBy(component);
        return;
    }
    // Awake runs once, on the first refresh with an active object, even if the component itself is
    // disabled.
    if (!component.isAwake) {
        component.isAwake = true;
        component.Awake();
    }
    // Read after Awake, which may have disabled the component or deactivated its object; OnEnable
    // is then skipped.
    const bool isWanted = component.enabled && object.isActiveInHierarchy;
    if (isWanted && !component.isEnableNotified) {
        component.isEnableNotified = true;
        SyncDueHooks(component);
        component.OnEnable();
        if (!component.started) startQueue.emplace_back(component);
    } else if (!isWanted && component.isEnableNotified) {
        component.isEnableNotified = false;
        SyncDueHooks(component);
        component.OnDisable();
    }
}

void World::RefreshHierarchy(const std::vector<Ref<GameObject>>& changed) {
    for (const Ref<GameObject>& ref : changed) {
        GameObject* object = ref.Get();
        if (!object) continue;
        // By index: a hook may add components to the object it runs on.
        for (size_t i = 0; i < object->components.size(); ++i) RefreshComponent(*object->components[i]);
    }
}

void World::RunStarts() {
    // Kept between frames so that its capacity is too: starting components allocates nothing once warm.
    std::vector<Ref<Component>>& starting = startScratch;
    for (int round = 0; round < MAX_DESTROY_ROUNDS && !startQueue.empty(); ++round) {
        // A Start may enable further components. They land in the emptied startQueue and start in
        // the next round of the same frame, up to the round limit; the rest wait for the next
        // frame.
        starting.swap(startQueue);
        for (const Ref<Component>& ref : starting) {
            Component* component = ref.Get();
            // A component disabled and enabled again before its start is queued twice, and the
            // started flag drops the second entry. One disabled by now is dropped too, as its next
            // enabling queues it again.
            if (!component || component->started || !component->isEnableNotified) continue;
            component->started = true;
            SyncDueHooks(*component);
            component->Start();
        }
        starting.clear();
    }
}

void World::RunUpdates(void (Component::*hook)(), uint8_t hookBit) {
    // By index and re-reading the slot: hooks add components (appended, run from the next frame)
    // and components added here have not started, so they are skipped. Only the byte of each
    // slot is read for the many that have nothing to run: their components stay out of the cache.
    const uint64_t anyInWord = 0x0101010101010101ull * hookBit;
    for (size_t i = 0; i < registry.size(); ++i) {
        // Eight slots at a time past the long runs with nothing due.
        if (uint64_t word = 0; i + sizeof(word) <= dueHooks.size()) {
            std::memcpy(&word, dueHooks.data() + i, sizeof(word));
            // The multiplication copies hookBit into each of the eight bytes, so bit 4 gives
            // 0x0404040404040404. A zero result means none of the eight slots has this hook due,
            // whatever the byte order.
            if ((word & anyInWord) == 0) {
                // Adds seven because the loop adds the eighth: from slot 16 it goes to 23, then
                // continues at 24.
                i += sizeof(word) - 1;
                continue;
            }
        }
        if ((dueHooks[i] & hookBit) == 0) continue;
        // The pointer is kept to compare with the slot after the call. If the call left this hook
        // marked in idleHooks, the sync then clears its bit and later frames skip it.
        Component* component = registry[i];
        (component->*hook)();
        // The hook may have destroyed its component, which empties the slot.
        if (registry[i] == component && (component->idleHooks & hookBit) != 0) SyncDueHooks(*component);
    }
}

void World::TearDown(GameObject& object) {
    // Children are torn down before their parent. No object is freed during the walk, so handlers
    // can still reach the rest of the tree.
    for (size_t i = 0; i < object.children.size(); ++i) TearDown(*object.children[i]);
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& component = *object.components[i];
        if (component.registryIndex == NOT_REGISTERED) continue;
        if (component.isEnableNotified) {
            component.isEnableNotified = false;
            SyncDueHooks(component);
            component.OnDisable();
        }
        // A component that never woke gets no OnDestroy, which keeps the two calls paired.
        if (component.isAwake) component.OnDestroy();
        sequences->StopAllOwnedBy(component);
        Unregister(component);
    }
}

void World::DestroyImmediate(GameObject& object) {
    TearDown(object);
    // Handlers above may have added to the tree; anything still registered leaves with it.
    std::unique_ptr<GameObject> doomed = object.DetachFromParent();
    doomed.reset();
}

// Takes the first root each time, because destroying it removes it from the list and its handlers
// may add or remove other roots.
void World::DestroyScene(Scene& scene) {
    while (!scene.roots.empty()) DestroyImmediate(*scene.roots.front());
}

void World::ProcessDestroyQueue() {
    std::vector<Ref<Component>> components;
    std::vector<Ref<GameObject>> objects;
    for (int round = 0; round < MAX_DESTROY_ROUNDS; ++round) {
        if (componentsToDestroy.empty() && objectsToDestroy.empty()) return;
        // Requests made by the handlers below go into the emptied queues and are served in the
        // next round, not while these lists are being walked.
        components.swap(componentsToDestroy);
        objects.swap(objectsToDestroy);
        for (const Ref<Component>& ref : components) {
            Component* component = ref.Get();
            if (!component) continue;
            GameObject& owner = *component->owner;
            if (component->isEnableNotified) {
                component->isEnableNotified = false;
                SyncDueHooks(*component);
                component->OnDisable();
            }
            if (component->isAwake) component->OnDestroy();
            sequences->StopAllOwnedBy(*component);
            Unregister(*component);
            // Gives up the object's hold on the component, so it must follow the hooks and
            // Unregister, which still use it.
            std::erase_if(owner.components, [&](const auto& owned) { return owned.get() == component; });
        }
        for (const Ref<GameObject>& ref : objects) {
            if (GameObject* object = ref.Get()) DestroyImmediate(*object);
        }
        components.clear();
        objects.clear();
    }
    Log::Warn("Destroy handlers kept destroying for {} rounds; the rest waits for the next frame.",
              MAX_DESTROY_ROUNDS);
}

void World::Step(float unscaledDeltaSeconds) {
    // A NaN, infinite or negative duration becomes 0: the frame still runs in full, but no time
    // passes.
    if (!std::isfinite(unscaledDeltaSeconds) || unscaledDeltaSeconds < 0) unscaledDeltaSeconds = 0;
    ++time.frameCount;
    time.unscaledDeltaTime = unscaledDeltaSeconds;
    time.unscaledTime += unscaledDeltaSeconds;
    // The cap applies before the time scale: 0.5 seconds with a maximum of 0.1 and a scale of 2
    // gives 0.2, while unscaledTime still advances by 0.5. A negative scale counts as 0.
    const float frameDelta = std::min(unscaledDeltaSeconds, time.maximumDeltaTime) * std::max(time.timeScale, 0.f);
    time.deltaTime = frameDelta;
    time.time += frameDelta;

    // 1. Input snapshot.
    onBeginFrame();

    // 2. Physics steps; inside them deltaTime reads as the step length.
    const int steps = fixedSteps.Advance(frameDelta, time.fixedDeltaTime);
    time.isInFixedStep = true;
    time.deltaTime = time.fixedDeltaTime;
    for (int i = 0; i < steps; ++i) {
        time.fixedTime += time.fixedDeltaTime;
        onFixedStep();
        RunUpdates(&Component::FixedUpdate, Component::FIXED_UPDATE_HOOK);
    }
    time.isInFixedStep = false;
    time.deltaTime = frameDelta;
    // The part of a fixed step left over, as a fraction: 0.005 seconds left of a 0.02 step gives
    // 0.25.
    time.fixedStepAlpha = static_cast<float>(fixedSteps.Remainder() / time.fixedDeltaTime);

    // 3. Start, then Update.
    RunStarts();
    RunUpdates(&Component::Update, Component::UPDATE_HOOK);

    // 4. Sequences waiting on time, frames or conditions; tweens.
    sequences->ResumeFrame(time);
    tweens->Advance(time);

    // 5. Late update and drawing.
    RunUpdates(&Component::LateUpdate, Component::LATE_UPDATE_HOOK);
    onDraw();

    // 6. End of frame: sequences, deferred destruction, scene loads.
    sequences->ResumeEndOfFrame(time);
    ProcessDestroyQueue();
    AdvanceSceneLoad();
    // Comes last, when destruction and the scene change have emptied their slots and no loop is
    // walking the registry by index.
    CompactRegistry();
}

void World::SetUnseen(bool unseen) {
    if (isUnseen == unseen) return;
    isUnseen = unseen;
    for (Component* component : registry) {
        // The hook bytes depend on isUnseen, so each must be worked out again when it changes.
        if (component) SyncDueHooks(*component);
    }
}

void World::Quit() {
    if (isQuitting) return;
    isQuitting = true;
    // By index, since a quit handler may add components and make the registry reallocate.
    for (size_t i = 0; i < registry.size(); ++i) {
        if (Component* component = registry[i]; component && component->isAwake) component->OnApplicationQuit();
    }
}

void World::CountTag(const std::string& tag, int change) {
    if (tag == GameObject::DEFAULT_TAG) return;
    auto counted = std::find_if(tagCounts.begin(), tagCounts.end(), [&](const auto& entry) { return entry.first == tag; });
    if (counted == tagCounts.end()) {
        tagCounts.emplace_back(tag, change);
    } else {
        counted->second += change;
    }
}

GameObject* World::FindWithTag(std::string_view tag) const {
    if (tag != GameObject::DEFAULT_TAG) {
        auto counted = std::find_if(tagCounts.begin(), tagCounts.end(), [&](const auto& entry) { return entry.first == tag; });
        // Entries stay in the list when their count drops to 0, so finding the tag is not enough.
        // The default tag is not counted and goes straight to the walk.
        if (counted == tagCounts.end() || counted->second <= 0) return nullptr;
    }
    // The active scene is searched first, so its object wins when both scenes hold the tag.
    for (const Scene* scene : {activeScene.get(), persistentScene.get()}) {
        for (const auto& root : scene->roots) {
            if (GameObject* found = FindTagged(*root, tag)) return found;
        }
    }
    return nullptr;
}

size_t World::ComponentCount() const {
    return static_cast<size_t>(std::count_if(registry.begin(), registry.end(), [](Component* c) { return c != nullptr; }));
}
