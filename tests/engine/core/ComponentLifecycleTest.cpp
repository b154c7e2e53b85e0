/*
 * Pins down when the world calls each component hook, and in what order. Recorder components
 * append their hook calls to the fixture's shared journal, and the tests compare it with an exact
 * list after stepping the world. Awake and OnEnable run as soon as a component is added to an
 * active object, while Start waits for the next step. Within a step the order is FixedUpdate,
 * Start, Update, LateUpdate and finally the pending destructions, and each phase goes through all
 * components before the next begins. The journal is cleared between stages so that each list
 * covers one stage only.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Prefab.hpp"
#include "support/WorldFixture.hpp"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using LifecycleTest = WorldTest;

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    GameObject& object = world->CreateObject("bike");
    object.AddComponent<Recorder>(journal, "");
    EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable"));

    journal.clear();
    world->Step(FRAME);
    // The first frame runs no physics step for a component that has not started yet.
    EXPECT_THAT(journal, ElementsAre("Start", "Update", "LateUpdate"));

    // FixedUpdate comes before Start within a step, which is why it first shows up in the second
    // one.
    journal.clear();
    world->Step(FRAME);
    EXPECT_THAT(journal, ElementsAre("FixedUpdate", "Update", "LateUpdate"));

    journal.clear();
    world->Destroy(object);
    EXPECT_THAT(journal, IsEmpty()) << "destruction waits for the end of the frame";
    // A component awaiting destruction still gets this whole frame, and is disabled before it is
    // destroyed.
    world->Step(FRAME);
    EXPECT_THAT(journal, ElementsAre("FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForTheirAwakeAndStartOnlyOnce) {
    GameObject& parent = world->CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = parent.CreateChild("child");
    child.AddComponent<Recorder>(journal, "");
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_THAT(journal, IsEmpty());
    world->Step(FRAME);
    EXPECT_THAT(journal, IsEmpty()) << "nothing runs on an inactive object";

    // Activating the parent wakes the child inside this call, without waiting for a step; only
    // Start is left to the next frame.
    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable"));
    world->Step(FRAME);
    // Switching off and on again repeats OnDisable and OnEnable but neither Awake nor Start, and
    // the next step has a FixedUpdate because the component has already started.
    parent.SetActive(false);
    parent.SetActive(true);
    world->Step(FRAME);
    EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnEnable",
                                     "FixedUpdate", "Update", "LateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNotUpdated) {
    GameObject& object = world->CreateObject("object");
    auto& recorder = object.AddComponent<Recorder>(journal, "");
    // Adding the component has already run Awake and OnEnable, so this adds OnDisable. Start is
    // held back until the first step in which the component is enabled.
    recorder.SetEnabled(false);
    world->Step(FRAME);
    EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable", "OnDisable"));
    journal.clear();
    recorder.SetEnabled(true);
    world->Step(FRAME);
    EXPECT_THAT(journal, ElementsAre("OnEnable", "Start", "Update", "LateUpdate"));
}

namespace {

// Adds a recorder to its own object during Update, once.
class Spawner : public Component {
public:
    explicit Spawner(std::vector<std::string>& sharedJournal) : journal(sharedJournal) {}
    void Update() override {
        // Without this guard each step would add two more recorders, and their Awake and OnEnable
        // would turn up in the second frame's journal.
        if (spawned) return;
        spawned = true;
        Object().AddComponent<Recorder>(journal, "late");
        GetWorld().CreateObject("sibling").AddComponent<Recorder>(journal, "sibling");
    }

private:
    std::vector<std::string>& journal;
    bool spawned = false;
};

}  // namespace

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextFrame) {
    world->CreateObject("spawner").AddComponent<Spawner>(journal);
    world->Step(FRAME);
    // The newcomers wake at once, but they miss even the LateUpdate of the frame they were added
    // in.
    EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable", "sibling.Awake", "sibling.OnEnable"));
    journal.clear();
    world->Step(FRAME);
    // No FixedUpdate here, as neither had started when the physics step ran. Both finish a phase
    // before either enters the next.
    EXPECT_THAT(journal, ElementsAre("late.Start", "sibling.Start", "late.Update", "sibling.Update",
                                     "late.LateUpdate", "sibling.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject& object = world->CreateObject("object");
    auto& doomed = object.AddComponent<Recorder>(journal, "doomed");
    object.AddComponent<Recorder>(journal, "kept");
    world->Destroy(doomed);
    // Until the end of the frame the doomed component still occupies index 0 of Components(), so
    // the kept one is at index 1. GetComponent skips the doomed one and must return the same
    // component.
    EXPECT_EQ(object.GetComponent<Recorder>()->GetHandle(), object.Components()[1]->GetHandle())
        << "a component awaiting destruction is not found";
    world->Step(FRAME);
    ASSERT_EQ(object.Components().size(), 1u);
    EXPECT_EQ(world->ComponentCount(), 1u);
}

namespace {

// Finds a sibling that the prefab adds after it.
class NeedsSibling : public Component {
public:
    // Looks for the sibling in Awake and nowhere else, so the result depends on whether Awake runs
    // after the whole tree is built.
    void Awake() override { sawSibling = Object().GetComponent<Recorder>() != nullptr; }
    bool sawSibling = false;
};

}  // namespace

TEST_F(LifecycleTest, PrefabComponentsWakeAfterTheWholeTreeIsBuilt) {
    const Prefab prefab{"Coin", [&](GameObject& root) {
                            // Added before the recorder on purpose: if AddComponent ran Awake
                            // right away here, as it does outside a prefab, the sibling would not
                            // exist yet.
                            root.AddComponent<NeedsSibling>();
                            root.AddComponent<Recorder>(journal, "root");
                            root.CreateChild("glow").AddComponent<Recorder>(journal, "glow");
                            EXPECT_THAT(journal, IsEmpty()) << "no hook runs while the tree is being built";
                        }};
    GameObject& coin = world->Instantiate(prefab, {100, 50, 0}, 90);
    EXPECT_TRUE(coin.GetComponent<NeedsSibling>()->sawSibling);
    EXPECT_THAT(journal, ElementsAre("root.Awake", "root.OnEnable", "glow.Awake", "glow.OnEnable"));
    EXPECT_EQ(coin.Name(), "Coin");
    // Compares addresses: the object refers to the very prefab it was made from, not to an equal
    // one.
    EXPECT_EQ(coin.GetPrefab(), &prefab);
    EXPECT_EQ(coin.GetTransform().Position(), (Vec3{100, 50, 0}));
    // The child was given no rotation of its own, so the 90 degrees come from the root.
    EXPECT_FLOAT_EQ(coin.FindChild("glow")->GetTransform().RotationDegrees(), 90);
}

TEST_F(LifecycleTest, DestroyingAParentTearsDownChildrenFirst) {
    GameObject& parent = world->CreateObject("parent");
    parent.AddComponent<Recorder>(journal, "parent");
    parent.CreateChild("child").AddComponent<Recorder>(journal, "child");
    world->Step(FRAME);
    journal.clear();
    world->Destroy(parent);
    // A step of zero seconds runs no FixedUpdate, but still calls Update and LateUpdate and
    // carries out pending destructions.
    world->Step(0);
    EXPECT_THAT(journal, ElementsAre("parent.Update", "child.Update", "parent.LateUpdate", "child.LateUpdate",
                                     "child.OnDisable", "child.OnDestroy", "parent.OnDisable", "parent.OnDestroy"));
    EXPECT_TRUE(world->ActiveScene().Roots().empty());
}

namespace {

// In its Update, switches another component off and on as asked.
class Toggler : public Component {
public:
    // Not owned. It has to be null or point to a living component whenever Update runs.
    Component* target = nullptr;
    bool isTargetWanted = true;
    void Update() override {
        // Called every frame, mostly with the value already set; such a repeat must not fire
        // OnEnable or OnDisable again.
        if (target) target->SetEnabled(isTargetWanted);
    }
};

}  // namespace

TEST_F(LifecycleTest, UpdatesFollowChangesMadeDuringTheFrameAndSurviveDestroyedNeighbours) {
    GameObject& object = world->CreateObject("object");
    auto& first = object.AddComponent<Recorder>(journal, "first");
    // Updates run in the order components were added, so the toggler has to sit between the two
    // recorders to act after the first and before the last.
    auto& toggler = object.AddComponent<Toggler>();
    auto& last = object.AddComponent<Recorder>(journal, "last");
    toggler.target = &last;
    world->Step(FRAME);
    journal.clear();

    toggler.isTargetWanted = false;
    world->Step(FRAME);
    EXPECT_THAT(journal, ElementsAre("first.FixedUpdate", "last.FixedUpdate", "first.Update", "last.OnDisable",
                                     "first.LateUpdate"))
        << "a component switched off by an earlier one's Update misses the rest of the frame";

    // The destroyed component leaves a gap that is closed at the end of the frame.
    world->Destroy(first);
    // The last recorder is switched back on in the same frame in which the first is removed. That
    // frame's journal is dropped, and the one after shows that the last still gets each hook
    // exactly once.
    toggler.isTargetWanted = true;
    world->Step(FRAME);
    journal.clear();
    world->Step(FRAME);
    EXPECT_THAT(journal, ElementsAre("last.FixedUpdate", "last.Update", "last.LateUpdate"));
}

namespace {

class Decoration : public Recorder {
public:
    using Recorder::Recorder;
    // The world asks this to decide whether the component may be skipped while nobody is looking.
    [[nodiscard]] bool OnlyServesTheEye() const override { return true; }
};

}  // namespace

TEST_F(LifecycleTest, AnUnseenWorldSkipsTheFrameHooksOfWhatOnlyServesTheEye) {
    world->SetUnseen(true);
    GameObject& object = world->CreateObject("object");
    object.AddComponent<Decoration>(journal, "look");
    object.AddComponent<Recorder>(journal, "rule");
    world->Step(FRAME);
    // Being unseen holds back only the look's Update and LateUpdate; it still wakes, is enabled
    // and starts like the rule.
    EXPECT_THAT(journal, ElementsAre("look.Awake", "look.OnEnable", "rule.Awake", "rule.OnEnable", "look.Start",
                                     "rule.Start", "rule.Update", "rule.LateUpdate"));
    journal.clear();
    world->SetUnseen(false);
    world->Step(FRAME);
    // Once the world is seen again the look joins every phase, with no second Start because it
    // started while unseen.
    EXPECT_THAT(journal, ElementsAre("look.FixedUpdate", "rule.FixedUpdate", "look.Update", "rule.Update",
                                     "look.LateUpdate", "rule.LateUpdate"));
}
