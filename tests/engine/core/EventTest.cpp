/*
 * Exercises Event with member functions, free functions and lambdas as handlers, checking which of
 * them a dispatch reaches after removals and additions. Handlers record their calls in lists or
 * counters, which the tests compare with the expected calls. The last test runs in the world
 * fixture, because its handler belongs to a component that is destroyed between two dispatches.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Event.hpp"
#include "support/WorldFixture.hpp"

using ::testing::ElementsAre;

namespace {

struct Listener {
    std::vector<std::string> heard;
    void OnSpin(int spins) { heard.push_back("spin " + std::to_string(spins)); }
    void OnOther(int spins) { heard.push_back("other " + std::to_string(spins)); }
};

std::vector<int> freeCalls;
void FreeHandler(int value) { freeCalls.push_back(value); }

class ListeningComponent : public Component {
public:
    void OnSpin(int) { ++calls; }
    int calls = 0;
};

}  // namespace

TEST(EventTest, HandlersAreRemovedByTargetAndOperation) {
    Event<int> onSpin;
    Listener a, b;
    onSpin.Add(a, &Listener::OnSpin);
    onSpin.Add(a, &Listener::OnOther);
    onSpin.Add(b, &Listener::OnSpin);
    onSpin.Remove(a, &Listener::OnSpin);
    onSpin.Remove(b, &Listener::OnOther);  // never added: nothing happens
    onSpin.Invoke(2);
    EXPECT_THAT(a.heard, ElementsAre("other 2"));
    EXPECT_THAT(b.heard, ElementsAre("spin 2"));

    // The list is global to this file, so it is emptied before its contents are compared.
    freeCalls.clear();
    onSpin.Add(&FreeHandler);
    onSpin.Add(&FreeHandler);
    onSpin.Remove(&FreeHandler);
    onSpin(3);
    EXPECT_THAT(freeCalls, ElementsAre(3)) << "one removal takes one of two equal handlers";

    int lambdaCalls = 0;
    const ListenerId id = onSpin.Add([&](int) { ++lambdaCalls; });
    onSpin(1);
    onSpin.Remove(id);
    onSpin(1);
    EXPECT_EQ(lambdaCalls, 1);
}

TEST(EventTest, ADispatchCallsTheHandlersPresentWhenItBegan) {
    Event<> onClose;
    std::vector<std::string> calls;
    // Declared before the first lambda, which captures it by reference; the real id arrives with
    // the second Add, before any dispatch reads it.
    ListenerId second = 0;
    onClose.Add([&]() {
        calls.push_back("first");
        onClose.Remove(second);
        onClose.Add([&]() { calls.push_back("added during dispatch"); });
    });
    second = onClose.Add([&]() { calls.push_back("second"); });
    onClose();
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    calls.clear();
    onClose();
    EXPECT_THAT(calls, ElementsAre("first", "added during dispatch"));
}

TEST_F(WorldTest, EventsSkipHandlersWhoseComponentIsGone) {
    Event<int> onSpin;
    GameObject& object = world->CreateObject("hud");
    auto& listener = object.AddComponent<ListeningComponent>();
    onSpin.Add(listener, &ListeningComponent::OnSpin);
    onSpin(1);
    EXPECT_EQ(listener.calls, 1);
    world->Destroy(object);
    // Destroy is only a request; the step ends the frame and frees the component, even with no
    // time passing.
    world->Step(0);
    onSpin(1);  // must not touch freed memory (the sanitizer build checks)
    // Dispatch skips the dead handler but leaves its entry in place, so it still counts.
    EXPECT_EQ(onSpin.Count(), 1u);
}
