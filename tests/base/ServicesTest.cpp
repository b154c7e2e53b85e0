/*
 * Exercises the registry that makes, finds, remakes and drops services. Two small services write
 * their names to a shared list as they are destroyed, so a test can read the order of a drop
 * afterwards. Each test starts with the registry emptied and the list cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Services.hpp"
#include "scenes/GameServices.hpp"

namespace {

std::vector<std::string>& Dropped() {
    static std::vector<std::string> dropped;
    return dropped;
}

class Counter : public Service<Counter> {
public:
    Counter() = default;
    // Declaring a copy constructor takes away the implicit default one, which is why that is
    // spelled out as well.
    Counter(const Counter&) = default;
    Counter& operator=(const Counter&) = default;
    ~Counter() override { Dropped().push_back("Counter"); }
    int count = 0;
    std::vector<int> seen;
};

class Later : public Service<Later> {
public:
    Later() = default;
    Later(const Later&) = default;
    Later& operator=(const Later&) = default;
    ~Later() override { Dropped().push_back("Later"); }
};

class NeverMade : public Service<NeverMade> {};

}  // namespace

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drop before clearing: a Counter or Later still registered writes its name to the list as
        // it goes.
        Services::DropAll();
        Dropped().clear();
    }
    // The game's own services back as the next test expects them.
    void TearDown() override { GameServices::ResetForTests(); }
};

TEST_F(ServicesTest, TheOneMadeIsFoundMadeOnceAndDroppedLastMadeFirst) {
    Counter& counter = Services::Make<Counter>();
    Services::Make<Later>();
    EXPECT_EQ(&Counter::Instance(), &counter);
    EXPECT_EQ(&Services::Make<Counter>(), &counter) << "a second Make keeps the first";
    counter.count = 3;

    Services::DropAll();
    // The whole list is compared, so a spare Counter built and discarded by the second Make would
    // show up as a third name.
    EXPECT_EQ(Dropped(), (std::vector<std::string>{"Later", "Counter"}));
    EXPECT_FALSE(Services::Has<Counter>());
    EXPECT_FALSE(Services::Has<Later>());
    EXPECT_EQ(Services::Make<Counter>().count, 0) << "made afresh after the drop";
}

TEST_F(ServicesTest, ARemakePutsEveryMemberBackInThePlaceTheServiceHad) {
    Counter& counter = Services::Make<Counter>();
    counter.count = 7;
    counter.seen = {1, 2};
    Counter& remade = Services::Remake<Counter>();
    // The address must stay the same, because references such as counter are held across the
    // remake.
    EXPECT_EQ(&remade, &counter) << "what holds it still finds it";
    EXPECT_EQ(remade.count, 0);
    EXPECT_TRUE(remade.seen.empty());
    EXPECT_FALSE(Services::Has<Later>());
    Services::Remake<Later>();
    EXPECT_TRUE(Services::Has<Later>()) << "a remake of one never made makes it";
}

TEST_F(ServicesTest, AServiceNobodyMadeStopsTheRunNamingIt) {
    Services::Make<Counter>();
    // The death check runs its statement in a child process, so the stop does not end this test
    // run.
    EXPECT_DEATH(static_cast<void>(NeverMade::Instance()),
                 "the service NeverMade is used before the game's services were started");
}
