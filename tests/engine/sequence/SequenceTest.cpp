/*
 * Pins down when coroutine sequences resume, in what order, and what ends them. A Stage owns a
 * world with one object and its Host; a sequence started through the Host runs to its first wait,
 * and stepping the world resumes it when it is due. Resumed code calls the Recorder, which pairs
 * the world's frame number with the phase the Host last noted, and the tests compare these moments
 * or labels with what they expect. Tokens passed as parameters show when a coroutine's frame is
 * destroyed. Sequences hold references to the Recorder and to test locals, which must therefore
 * outlive their last resume.
 */
#include "engine/sequence/Sequence.hpp"

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/sequence/SequenceRunner.hpp"

namespace {

constexpr float FRAME_SECONDS = 1.f / 60;

// Where in the frame a sequence resumed, as seen by a component that updates and late-updates.
enum class Phase { BeforeFirstFrame, AfterUpdate, AfterLateUpdate };

struct Moment {
    uint64_t frame;
    Phase phase;
    bool operator==(const Moment&) const = default;
};

// GoogleTest finds this by argument lookup and uses it to print a Moment when a comparison fails.
void PrintTo(const Moment& moment, std::ostream* out) {
    // Indexed by the value of Phase, so the order must match the enum, and a new phase needs a
    // name here too.
    static constexpr const char* NAMES[] = {"before the first frame", "step 4", "step 6"};
    *out << "frame " << moment.frame << " at " << NAMES[static_cast<int>(moment.phase)];
}

// Owns the sequences under test, tracks the frame phase, and can start a sequence from its Update.
class Host : public Component {
public:
    // Keeps its value until the Host's next Update or LateUpdate, so a mark made early in a frame
    // would still carry the phase of the frame before; the frame number tells them apart.
    Phase phase = Phase::BeforeFirstFrame;
    Sequence startInUpdate;
    // Stays 0 until an Update has started something; 0 is also what a refused start returns.
    SequenceId startedId = 0;

    void Update() override {
        // Set before the start below, because StartSequence runs the code up to the first wait at
        // once and a mark made there must already see this phase.
        phase = Phase::AfterUpdate;
        // Once moved from, the member must no longer be pending, or every later Update would start
        // it again.
        if (startInUpdate.IsPending()) startedId = StartSequence(std::move(startInUpdate));
    }
    void LateUpdate() override { phase = Phase::AfterLateUpdate; }
};

// What the sequences report back: the moment of each mark, and labels where order matters.
struct Recorder {
    Recorder(World& inWorld, Host& inHost) : world(inWorld), host(&inHost) {}

    World& world;
    Host* host;
    std::vector<Moment> moments;
    std::vector<std::string> labels;

    void Mark() { moments.push_back({world.time.frameCount, host->phase}); }
    // Adds one moment and one label, so the two lists match index by index only while a test uses
    // no unlabelled marks.
    void Mark(std::string label) {
        Mark();
        labels.push_back(std::move(label));
    }
};

// Counts live copies, to see a coroutine frame (which holds one as a parameter) destroyed.
struct Token {
    // Points to the test's counter, which rises with each token made and falls with each
    // destroyed. A token taken as a parameter is copied into the coroutine's frame, so the count
    // returns to 0 only when that frame has gone.
    int* live;
    explicit Token(int& counter) : live(&counter) { ++*live; }
    // There is no move constructor, so moves come here too and each living token is counted.
    Token(const Token& other) : live(other.live) { ++*live; }
    // Assignment could switch a living token to another counter and leave both counts wrong.
    Token& operator=(const Token&) = delete;
    ~Token() { --*live; }
};

// A world with one object under a parent, and the component that owns the sequences. Only one
// world may exist at a time, so table cases make theirs one after another.
struct Stage {
    // The body runs after the members below are built, so lines logged while making the world and
    // its objects are cleared as well.
    Stage() { Log::ClearRecent(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(FRAME_SECONDS);
    }
    SequenceRunner& Runner() { return world.Sequences(); }

    // Members are built in the order they are declared, and each from parent to recorder needs one
    // or more above it: the world makes the objects, the object the host, and the recorder refers
    // to world and host.
    World world;
    GameObject& parent = world.CreateObject("Garage");
    GameObject& object = world.CreateObject("Bike", &parent);
    Host& host = object.AddComponent<Host>();
    Recorder recorder{world, host};
    int liveTokens = 0;
};

// These helpers are plain functions because a coroutine copies its parameters into its frame.
// Captures would stay in the lambda object, which may be gone by the time the sequence resumes.
// The Recorder is passed by reference, so only the reference is kept.
Sequence MarkAfterFrame(Recorder& r) {
    co_await WaitFrame();
    r.Mark();
}
Sequence MarkAfterEndOfFrame(Recorder& r) {
    co_await WaitEndOfFrame();
    r.Mark();
}
Sequence MarkAfterHalfSecond(Recorder& r) {
    co_await WaitSeconds(0.5f);
    r.Mark();
}
Sequence MarkAfterZeroSeconds(Recorder& r) {
    co_await WaitSeconds(0);
    r.Mark();
}
Sequence MarkAfterNegativeSeconds(Recorder& r) {
    co_await WaitSeconds(-1);
    r.Mark();
}
Sequence MarkAfterHalfSecondUnscaled(Recorder& r) {
    co_await WaitSecondsUnscaled(0.5f);
    r.Mark();
}
Sequence MarkWhenFrameFive(Recorder& r) {
    // The condition is asked frame after frame, long after this call was made; it captures r,
    // which lives in the coroutine's frame for as long as the wait does.
    co_await WaitUntil([&r] { return r.world.time.frameCount >= 5; });
    r.Mark();
}
Sequence MarkWhenAlreadyTrue(Recorder& r) {
    co_await WaitUntil([] { return true; });
    r.Mark();
}

TEST(SequenceTest, EachWaitStartedInUpdateResumesAtItsFrameAndStep) {
    struct Case {
        const char* name;
        Sequence (*make)(Recorder&);
        Moment expected;
    };
    // Each starts in the Update of frame 1. Waits that end at step 4 come back in frame 2 at the
    // earliest, even when zero, negative or already true, whereas the end of frame 1 is still
    // ahead and serves the end-of-frame wait.
    const Case cases[] = {
        {"WaitFrame", MarkAfterFrame, {2, Phase::AfterUpdate}},
        {"WaitEndOfFrame", MarkAfterEndOfFrame, {1, Phase::AfterLateUpdate}},
        // Started at 1/60 s; thirty frames later game time has moved 0.5 s.
        {"WaitSeconds(0.5)", MarkAfterHalfSecond, {31, Phase::AfterUpdate}},
        {"WaitSeconds(0)", MarkAfterZeroSeconds, {2, Phase::AfterUpdate}},
        {"WaitSeconds(-1)", MarkAfterNegativeSeconds, {2, Phase::AfterUpdate}},
        {"WaitSecondsUnscaled(0.5)", MarkAfterHalfSecondUnscaled, {31, Phase::AfterUpdate}},
        {"WaitUntil(frame 5)", MarkWhenFrameFive, {5, Phase::AfterUpdate}},
        {"WaitUntil(true)", MarkWhenAlreadyTrue, {2, Phase::AfterUpdate}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        stage.host.startInUpdate = c.make(stage.recorder);
        // Goes on past frame 31, the latest expected, so that a sequence resuming twice would show
        // as a second moment.
        stage.Step(40);
        ASSERT_EQ(stage.recorder.moments.size(), 1u);
        EXPECT_EQ(stage.recorder.moments[0], c.expected);
        EXPECT_EQ(stage.Runner().RunningCount(), 0u);
    }
}

TEST(SequenceTest, RunsAtOnceUpToItsFirstWait) {
    struct Local {
        static Sequence Run(Recorder& r) {
            r.Mark("before");
            co_await WaitFrame();
            r.Mark("after");
        }
    };
    Stage stage;
    const SequenceId id = stage.host.StartSequence(Local::Run(stage.recorder));
    // No frame has run yet: the label was recorded inside StartSequence.
    EXPECT_EQ(stage.recorder.labels, std::vector<std::string>{"before"});
    EXPECT_TRUE(stage.Runner().IsRunning(id));
    EXPECT_EQ(stage.Runner().RunningCount(), 1u);
    // Started before the first frame, the wait ends in frame 1; the table above shows frame 2 for
    // a start in the Update of frame 1.
    stage.Step();
    EXPECT_EQ(stage.recorder.labels, (std::vector<std::string>{"before", "after"}));
    EXPECT_FALSE(stage.Runner().IsRunning(id));
}

TEST(SequenceTest, HalfSecondAtAHundredFramesASecondResumesOnTheFiftiethFrame) {
    Stage stage;
    // 0.01f is a little under 1/100, so fifty frames sum to just below 0.5 s.
    stage.host.StartSequence(MarkAfterHalfSecond(stage.recorder));
    // Comparing that sum directly with 0.5 would resume one frame late, in frame 51, so the wait
    // must allow for rounding.
    for (int i = 0; i < 60; ++i) stage.world.Step(0.01f);
    ASSERT_EQ(stage.recorder.moments.size(), 1u);
    EXPECT_EQ(stage.recorder.moments[0].frame, 50u);
}

TEST(SequenceTest, TimeScaleZeroHoldsGameTimeWaitsButNotUnscaledOrFrameWaits) {
    struct Local {
        // Never ends by itself; it takes a reference to the counter so that the test can read it
        // while the sequence runs.
        static Sequence CountFrames(int& frames) {
            for (;;) {
                co_await WaitFrame();
                ++frames;
            }
        }
        static Sequence Mark(Recorder& r, bool isUnscaled) {
            if (isUnscaled) {
                co_await WaitSecondsUnscaled(0.5f);
            } else {
                co_await WaitSeconds(0.5f);
            }
            r.Mark(isUnscaled ? "unscaled" : "scaled");
        }
    };
    Stage stage;
    int frames = 0;
    stage.world.time.timeScale = 0;
    stage.host.StartSequence(Local::Mark(stage.recorder, false));
    stage.host.StartSequence(Local::Mark(stage.recorder, true));
    stage.host.StartSequence(Local::CountFrames(frames));
    stage.Step(60);
    EXPECT_EQ(frames, 60);
    ASSERT_EQ(stage.recorder.labels, std::vector<std::string>{"unscaled"});
    // 0.5 s at 60 frames a second is 30 frames, counted here from before the first frame, hence 30
    // and not the 31 of a start inside frame 1.
    EXPECT_EQ(stage.recorder.moments[0].frame, 30u);

    stage.world.time.timeScale = 1;
    // The 60 frames at scale 0 must have brought the scaled wait no nearer: 29 frames make 0.483
    // s, and only the thirtieth reaches 0.5 s.
    stage.Step(29);
    EXPECT_EQ(stage.recorder.labels.size(), 1u);
    stage.Step();
    EXPECT_EQ(stage.recorder.labels, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST(SequenceTest, LoopOverEndOfFrameResumesOncePerFrame) {
    struct Local {
        static Sequence Run(Recorder& r) {
            for (;;) {
                // From the second round on this wait begins while the end-of-frame step is under
                // way. If the same pass could satisfy it, the loop would never let the frame
                // finish.
                co_await WaitEndOfFrame();
                r.Mark();
            }
        }
    };
    Stage stage;
    stage.host.StartSequence(Local::Run(stage.recorder));
    stage.Step(3);
    const std::vector<Moment> expected = {
        {1, Phase::AfterLateUpdate}, {2, Phase::AfterLateUpdate}, {3, Phase::AfterLateUpdate}};
    EXPECT_EQ(stage.recorder.moments, expected);
}

TEST(SequenceTest, SequenceStartedByAnotherDuringStepFourWaitsForTheNextFrame) {
    struct Local {
        static Sequence Child(Recorder& r, Sequence (*wait)()) {
            r.Mark("child starts");
            co_await wait();
            r.Mark("child resumes");
        }
        static Sequence Parent(Recorder& r, Sequence (*wait)()) {
            co_await WaitFrame();
            // Runs while the runner is going through its step 4 pass of frame 1, so the child
            // joins a pass in progress. That pass must leave it alone, even when its wait is zero
            // or already true.
            r.host->StartSequence(Child(r, wait));
        }
        static Sequence OneFrame() { co_await WaitFrame(); }
        static Sequence ZeroSeconds() { co_await WaitSeconds(0); }
        static Sequence AlwaysTrue() { co_await WaitUntil([] { return true; }); }
    };
    for (Sequence (*wait)() : {&Local::OneFrame, &Local::ZeroSeconds, &Local::AlwaysTrue}) {
        Stage stage;
        stage.host.StartSequence(Local::Parent(stage.recorder, wait));
        stage.Step(3);
        const std::vector<Moment> expected = {{1, Phase::AfterUpdate}, {2, Phase::AfterUpdate}};
        EXPECT_EQ(stage.recorder.moments, expected);
    }
}

TEST(SequenceTest, AwaitedSequenceRunsInlineAndItsCallerResumesInTheSameStep) {
    struct Local {
        static Sequence Child(Recorder& r, int frames) {
            // With 0 frames the child ends without waiting, and the parent must go on at once
            // rather than lose a frame.
            for (int i = 0; i < frames; ++i) co_await WaitFrame();
            r.Mark("child");
        }
        static Sequence Parent(Recorder& r) {
            co_await Child(r, 2);
            r.Mark("parent");
            co_await Child(r, 0);
            r.Mark("parent again");
        }
    };
    Stage stage;
    stage.host.StartSequence(Local::Parent(stage.recorder));
    // The awaited child belongs to its parent and is not counted as a sequence of its own.
    EXPECT_EQ(stage.Runner().RunningCount(), 1u);
    stage.Step(2);
    EXPECT_EQ(stage.recorder.labels, (std::vector<std::string>{"child", "parent", "child", "parent again"}));
    // The child's second wait ends in frame 2, and the three marks after it follow without another
    // wait, so all four share that moment.
    for (const Moment& moment : stage.recorder.moments) EXPECT_EQ(moment, (Moment{2, Phase::AfterUpdate}));
    EXPECT_EQ(stage.Runner().RunningCount(), 0u);
}

TEST(SequenceTest, StoppingTheCallerDestroysTheAwaitedSequence) {
    struct Local {
        // The token has no name but still lives in the child's frame, which makes that frame's
        // destruction visible.
        static Sequence Child(Recorder& r, Token) {
            co_await WaitSeconds(10);
            r.Mark("child");
        }
        static Sequence Parent(Recorder& r, int& childTokens) {
            co_await Child(r, Token(childTokens));
            r.Mark("parent");
        }
    };
    Stage stage;
    const SequenceId id = stage.host.StartSequence(Local::Parent(stage.recorder, stage.liveTokens));
    EXPECT_GT(stage.liveTokens, 0);
    // Only the parent has an id here; stopping it must also destroy the child it is waiting for.
    stage.host.StopSequence(id);
    EXPECT_EQ(stage.liveTokens, 0);
    // 700 frames are about 11.7 s, past the child's 10 s wait, so a child still alive would have
    // left its mark.
    stage.Step(700);
    EXPECT_TRUE(stage.recorder.labels.empty());
}

TEST(SequenceTest, ExceptionFromAnAwaitedSequenceCanBeCaughtByItsCaller) {
    struct Local {
        static Sequence Child() {
            // The wait makes the throw happen during a later resume, so the exception has to
            // travel from the child's resume to the parent's co_await and not simply out of the
            // first call.
            co_await WaitFrame();
            throw std::runtime_error("flat tyre");
        }
        static Sequence Parent(Recorder& r) {
            try {
                co_await Child();
            } catch (const std::runtime_error& error) {
                r.Mark(error.what());
            }
            // Placed after the handler because C++ does not allow co_await inside a catch block.
            // It shows that the parent can still wait after catching.
            co_await WaitFrame();
            r.Mark("went on");
        }
    };
    Stage stage;
    stage.host.StartSequence(Local::Parent(stage.recorder));
    stage.Step(2);
    EXPECT_EQ(stage.recorder.labels, (std::vector<std::string>{"flat tyre", "went on"}));
    // An exception the caller has handled must not be reported as a failure.
    EXPECT_FALSE(Log::RecentlyLogged("flat tyre"));
}

// Counts the frames it resumes in, and holds a token so that its destruction shows.
Sequence CountResumes(int& resumes, Token) {
    for (;;) {
        co_await WaitFrame();
        ++resumes;
    }
}

TEST(SequenceTest, OwnerChangesStopItOrNot) {
    using Act = void (*)(Stage& stage, SequenceId id);
    struct Case {
        const char* name;
        Act act;
        // Frames of the next three in which it still resumes: deferred destruction completes at the
        // end of the frame, after step 4.
        int resumesAfter;
    };
    // Stopping and deactivating act before the next resume, so 0 are left. Destroying lets frame 2
    // reach step 4 once more, so 1 is left. Disabling the component does not stop its sequences,
    // so all 3 remain.
    const Case cases[] = {
        {"stopped by id", [](Stage& s, SequenceId id) { s.host.StopSequence(id); }, 0},
        {"all of the component's stopped", [](Stage& s, SequenceId) { s.host.StopAllSequences(); }, 0},
        {"object deactivated", [](Stage& s, SequenceId) { s.object.SetActive(false); }, 0},
        {"parent deactivated", [](Stage& s, SequenceId) { s.parent.SetActive(false); }, 0},
        {"component destroyed", [](Stage& s, SequenceId) { s.world.Destroy(s.host); }, 1},
        {"object destroyed", [](Stage& s, SequenceId) { s.world.Destroy(s.object); }, 1},
        {"parent destroyed", [](Stage& s, SequenceId) { s.world.Destroy(s.parent); }, 1},
        {"component disabled", [](Stage& s, SequenceId) { s.host.SetEnabled(false); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        int resumes = 0;
        const SequenceId id = stage.host.StartSequence(CountResumes(resumes, Token(stage.liveTokens)));
        stage.Step();
        // Confirms that the sequence is running before the act, so that a later 0 means stopped
        // and not never started.
        ASSERT_EQ(resumes, 1);

        c.act(stage, id);
        stage.Step(3);
        EXPECT_EQ(resumes - 1, c.resumesAfter);
        // A resume in each of the three frames means it was never stopped.
        const bool isStopped = c.resumesAfter < 3;
        EXPECT_EQ(stage.liveTokens, isStopped ? 0 : 1) << "its frame and locals go with it";
        EXPECT_EQ(stage.Runner().IsRunning(id), !isStopped);
        EXPECT_EQ(stage.Runner().RunningCount(), isStopped ? 0u : 1u);
    }
}

TEST(SequenceTest, StoppingItselfOrItsOwnerFromInsideIsSafe) {
    using Act = void (*)(Host& host, SequenceId self);
    struct Local {
        // The id is taken by reference because the coroutine is created before StartSequence
        // returns it. It is read only after the first wait, when the caller has stored it.
        static Sequence Run(Recorder& r, Token, Act act, const SequenceId& self) {
            co_await WaitFrame();
            // The coroutine is running at this moment, so its frame cannot be destroyed here
            // without pulling the locals from under it; it has to go once the coroutine waits
            // again or the frame ends.
            act(*r.host, self);
            // Code up to the next wait still runs: a coroutine cannot be cut off mid-statement.
            r.Mark("after the stop");
            co_await WaitFrame();
            r.Mark("resumed again");
        }
    };
    const std::pair<const char*, Act> cases[] = {
        {"stops itself by id", [](Host& h, SequenceId self) { h.StopSequence(self); }},
        {"stops all of its component's", [](Host& h, SequenceId) { h.StopAllSequences(); }},
        {"deactivates its object", [](Host& h, SequenceId) { h.Object().SetActive(false); }},
        {"destroys its object", [](Host& h, SequenceId) { h.GetWorld().Destroy(h.Object()); }},
        {"destroys its component", [](Host& h, SequenceId) { h.GetWorld().Destroy(h); }},
    };
    for (const auto& [name, act] : cases) {
        SCOPED_TRACE(name);
        Stage stage;
        SequenceId self = 0;
        self = stage.host.StartSequence(Local::Run(stage.recorder, Token(stage.liveTokens), act, self));
        stage.Step(3);
        EXPECT_EQ(stage.recorder.labels, std::vector<std::string>{"after the stop"});
        // Putting the destruction off must not turn into a leak: the token in the frame is gone as
        // well.
        EXPECT_EQ(stage.liveTokens, 0);
        EXPECT_EQ(stage.Runner().RunningCount(), 0u);
    }
}

TEST(SequenceTest, ResumesInStartOrderAndOneMayStopAnotherDueInTheSamePass) {
    struct Local {
        // The label is taken by value, so the frame owns its string after the temporary built at
        // the call has gone.
        static Sequence Loop(Recorder& r, std::string label) {
            for (;;) {
                co_await WaitFrame();
                r.Mark(label);
            }
        }
        static Sequence StopOnce(Recorder& r, const SequenceId& victim) {
            co_await WaitFrame();
            // The victim is read only now, through the reference, because it starts after this
            // sequence and gets its id later.
            r.host->StopSequence(victim);
            r.Mark("stopper");
        }
    };
    Stage stage;
    Host& host = stage.host;
    host.StartSequence(Local::Loop(stage.recorder, "a"));
    const SequenceId b = host.StartSequence(Local::Loop(stage.recorder, "b"));
    host.StartSequence(Local::Loop(stage.recorder, "c"));
    // The stopped sequence's place is free again; the next ones must still run after "c".
    host.StopSequence(b);
    SequenceId last = 0;
    host.StartSequence(Local::StopOnce(stage.recorder, last));
    host.StartSequence(Local::Loop(stage.recorder, "d"));
    last = host.StartSequence(Local::Loop(stage.recorder, "e"));
    stage.Step();
    // "e" was due in this very pass but is stopped before its turn, so it leaves no label. "d"
    // comes after the stopper although "b" left a free place before "c": the order is that of
    // starting, not of storage.
    EXPECT_EQ(stage.recorder.labels, (std::vector<std::string>{"a", "c", "stopper", "d"}));
}

Sequence ThrowAtOnce() {
    throw std::runtime_error("engine seized");
    // Never reached, but it makes this function a coroutine. Without it the exception would leave
    // the plain call in the test before the runner had anything to catch.
    co_return;
}
Sequence ThrowAfterAWait() {
    co_await WaitFrame();
    throw std::runtime_error("engine seized");
}
Sequence ThrowFromCondition() {
    // The return type is written out because a body that only throws would be deduced as void. The
    // exception comes from the runner's check of the condition, not from the coroutine's own code.
    co_await WaitUntil([]() -> bool { throw std::runtime_error("engine seized"); });
}
Sequence ThrowFromChild() { co_await ThrowAfterAWait(); }

TEST(SequenceTest, ExceptionsAreLoggedWithTheObjectNameAndEndOnlyThatSequence) {
    const std::pair<const char*, Sequence (*)()> cases[] = {
        {"before its first wait", ThrowAtOnce},
        {"after a wait", ThrowAfterAWait},
        {"from a condition", ThrowFromCondition},
        {"from an awaited sequence", ThrowFromChild},
    };
    Stage stage;
    int resumes = 0;
    // A healthy sequence running next to the failing ones, to show that a failure ends only the
    // sequence it came from.
    stage.host.StartSequence(CountResumes(resumes, Token(stage.liveTokens)));
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        Log::ClearRecent();
        const int resumesBefore = resumes;
        // The first case throws inside this call, before any frame, and the exception must not
        // reach the test from here either.
        stage.host.StartSequence(make());
        ASSERT_NO_THROW(stage.Step(2));
        const std::vector<std::string> lines = Log::RecentLines();
        // Exactly one line even when the exception passes through a child and its parent: it is
        // reported once, not at each level.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("'Bike'"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("engine seized"), std::string::npos) << lines[0];
        EXPECT_EQ(stage.Runner().RunningCount(), 1u);
        // The healthy sequence resumed in both frames, so the pass went on in the frame where the
        // other one threw.
        EXPECT_EQ(resumes, resumesBefore + 2);
    }
}

Sequence MarkAtOnce(Recorder& r, Token) {
    r.Mark("ran");
    co_return;
}

TEST(SequenceTest, UnstartedSequenceDestroysItsFrameWithoutRunning) {
    Stage stage;
    {
        Sequence unstarted = MarkAtOnce(stage.recorder, Token(stage.liveTokens));
        // Just one copy is left, the one in the frame; the argument's temporary has gone. The body
        // has not begun, since a sequence runs only once started.
        EXPECT_EQ(stage.liveTokens, 1);
        // The new sequence is built before the old one is dropped, so two tokens live for a moment
        // and one remains.
        unstarted = MarkAtOnce(stage.recorder, Token(stage.liveTokens));
        EXPECT_EQ(stage.liveTokens, 1) << "assigning over a sequence drops the old frame";
    }
    EXPECT_EQ(stage.liveTokens, 0);
    EXPECT_TRUE(stage.recorder.labels.empty());
}

TEST(SequenceTest, StartingOnAnInactiveObjectIsRefusedAndLogged) {
    Stage stage;
    stage.object.SetActive(false);
    // The refused sequence was handed over as a temporary, so its frame must be destroyed without
    // running, which the token and the empty labels confirm.
    EXPECT_EQ(stage.host.StartSequence(MarkAtOnce(stage.recorder, Token(stage.liveTokens))), 0u);
    EXPECT_EQ(stage.liveTokens, 0);
    EXPECT_TRUE(stage.recorder.labels.empty());
    EXPECT_TRUE(Log::RecentlyLogged("'Bike'"));
}

TEST(SequenceTest, StaleAndZeroIdsAreIgnored) {
    Stage stage;
    const SequenceId finished = stage.host.StartSequence(MarkAfterFrame(stage.recorder));
    stage.Step();
    const SequenceId running = stage.host.StartSequence(MarkAfterFrame(stage.recorder));
    // The first sequence has ended and its place may be used again, so the ids must differ;
    // otherwise the old id would stop the new sequence below.
    EXPECT_NE(finished, running);
    stage.host.StopSequence(finished);
    // 0 is the result of a refused start, so a caller may pass it on without checking.
    stage.host.StopSequence(0);
    EXPECT_FALSE(stage.Runner().IsRunning(finished));
    EXPECT_TRUE(stage.Runner().IsRunning(running));
    stage.Step();
    // One moment from each sequence: neither of the two stops touched the running one.
    EXPECT_EQ(stage.recorder.moments.size(), 2u);
}

}  // namespace
