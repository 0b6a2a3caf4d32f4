#include <gtest/gtest.h>

#include <vector>

#include "engine/event.h"

TEST(EventTest, CallbacksMaySubscribeAndUnsubscribeWhileRaised) {
    Engine::Event<int> event;
    std::vector<int> calls;
    Engine::SubscriptionId second = 0;
    event.Subscribe([&](int v) {
        calls.push_back(v);
        event.Unsubscribe(second);
        event.Subscribe([&](int w) { calls.push_back(100 + w); });
    });
    second = event.Subscribe([&](int v) { calls.push_back(-v); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{1})) << "removed ones are skipped, added ones wait";
    EXPECT_EQ(event.Count(), 2u);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 102}));
}

TEST(EventTest, SwappedSubscribersMoveButIdsAreNeverHandedOutTwice) {
    Engine::Event<> event, spare;
    int heard = 0;
    const Engine::SubscriptionId first = event.Subscribe([&] { heard += 1; });
    event.SwapSubscribers(spare);
    EXPECT_FALSE(event.HasSubscribers());
    const Engine::SubscriptionId second = event.Subscribe([&] { heard += 10; });
    EXPECT_NE(first, second);
    event.Unsubscribe(first);  // an old holder's id no longer names anything here
    event.Raise();
    spare.Raise();
    EXPECT_EQ(heard, 11);
}

// An entry added while the event is raised waits for the outermost raise to end, also through a
// raise inside it; a callback that removes itself runs to its end (its captures live on until
// the raise is over).
TEST(EventTest, EntriesAddedDuringNestedRaisesWaitForTheOutermostToEnd) {
    Engine::Event<int> event;
    std::vector<int> calls;
    Engine::SubscriptionId self = 0;
    self = event.Subscribe([&, tag = std::vector<int>{7}](int depth) {
        calls.push_back(depth);
        if (depth > 0) return;
        event.Subscribe([&](int d) { calls.push_back(100 + d); });
        event.Raise(1);
        event.Unsubscribe(self);
        calls.push_back(tag.front());
    });
    event.Raise(0);
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 7}));
    EXPECT_EQ(event.Count(), 1u);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 7, 102}));
}
