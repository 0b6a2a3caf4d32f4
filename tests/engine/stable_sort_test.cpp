// The one stable sort the game's sorts share: the order std::stable_sort gives, for every length
// around the merge's run boundaries, with many equal keys (which must keep their order).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/stable_sort.h"

TEST(StableSortTest, SortsAsStdStableSortForEveryLengthWithEqualItemsInTheirOrder) {
    std::mt19937 random(7);
    for (const size_t count : {0, 1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 31, 100, 1000}) {
        // (key, original place): few keys, so most items have equals.
        std::vector<std::pair<int, size_t>> items(count);
        for (size_t k = 0; k < count; ++k) items[k] = {static_cast<int>(random() % 5), k};
        const auto byKey = [](const std::pair<int, size_t>& a, const std::pair<int, size_t>& b) {
            return a.first < b.first;
        };
        auto expected = items;
        std::stable_sort(expected.begin(), expected.end(), byKey);
        Engine::StableSort(items, byKey);
        EXPECT_EQ(items, expected) << count << " items";
    }
}

TEST(StableSortTest, OrdersIndicesAndMovesItemsThatCannotBeCopied) {
    const std::vector<float> distance{3, 1, 3, 2, 1};
    EXPECT_EQ(Engine::StableOrder(distance.size(), [&](size_t a, size_t b) { return distance[a] > distance[b]; }),
              (std::vector<size_t>{0, 2, 3, 1, 4}));

    std::vector<std::unique_ptr<std::string>> words;
    for (const char* w : {"pear", "fig", "apple"}) words.push_back(std::make_unique<std::string>(w));
    Engine::StableSort(words, [](const auto& a, const auto& b) { return *a < *b; });
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(*words[0], "apple");
    EXPECT_EQ(*words[2], "pear");
}
