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
