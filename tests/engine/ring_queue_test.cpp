#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

#include "engine/ring_queue.h"

// The queue against a std::deque over pushes and pops in every mix, so that it grows while its
// values wrap round the end of its storage, and is read back by index and by iteration.
TEST(RingQueueTest, KeepsOrderThroughWrapsAndGrowth) {
    Engine::RingQueue<int> queue;
    std::deque<int> model;
    std::mt19937 random(3);
    int next = 0;
    for (int round = 0; round < 2000; ++round) {
        const bool push = model.empty() || random() % 5 < (round < 1000 ? 3u : 2u);
        if (push) {
            queue.push_back(next);
            model.push_back(next++);
        } else {
            ASSERT_EQ(queue.front(), model.front());
            queue.pop_front();
            model.pop_front();
        }
        ASSERT_EQ(queue.size(), model.size());
        if (!model.empty()) {
            ASSERT_EQ(queue.back(), model.back());
        }
    }
    ASSERT_FALSE(model.empty());
    EXPECT_EQ(std::vector<int>(queue.begin(), queue.end()), std::vector<int>(model.begin(), model.end()));
    for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(queue[i], model[i]);
    queue.clear();
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(queue.begin(), queue.end());
}
