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
