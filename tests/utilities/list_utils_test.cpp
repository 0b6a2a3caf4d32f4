/*
 * Checks random picks from a list and the thinning of a line of points, which comes in one form
 * that edits its argument and one that returns a new list.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/random.h"
#include "utilities/list_utils.h"

using namespace Utilities;

TEST(ListUtilsTest, RandomDrawsEveryElementAndRefusesAnEmptyList) {
    Engine::Random::Seed(3);
    const std::vector<char> list{'a', 'b', 'c'};
    std::map<char, int> counts;
    for (int k = 0; k < 3000; ++k) ++counts[ListUtils::Random(list)];
    ASSERT_EQ(counts.size(), 3u);
    // About 1000 draws per element are expected, so 850 leaves wide room for chance and still
    // catches a neglected element.
    for (const auto& [item, count] : counts) EXPECT_GT(count, 850) << item;

    const char& pick = ListUtils::Random(list);
    EXPECT_TRUE(&pick >= list.data() && &pick < list.data() + list.size()) << "the element itself, not a copy";
    std::vector<int> empty;
    EXPECT_THROW(ListUtils::Random(empty), std::out_of_range);
}

// The points at x = 1 and x = 2 are within 0.05 of the straight run and go, as does the middle of
// the second run. The corner (3, 0, 0) stays because the line turns there.
TEST(ListUtilsTest, SimplifyDropsPointsWithinToleranceAndKeepsCornersAndEnds) {
    std::vector<Engine::Vec3> line{{0, 0, 0}, {1, 0.01f, 0}, {2, 0, 0}, {3, 0, 0}, {3, 0, 1}, {3, 0, 2}};
    std::vector<Engine::Vec3>& same = ListUtils::Simplify(line, 0.05f);
    EXPECT_EQ(&same, &line);
    EXPECT_EQ(line, (std::vector<Engine::Vec3>{{0, 0, 0}, {3, 0, 0}, {3, 0, 2}}));

    const std::vector<Engine::Vec3> bumpy{{0, 0, 0}, {1, 0.5f, 0}, {2, 0, 0}};
    EXPECT_EQ(ListUtils::Simplify(bumpy, 0.1f), bumpy) << "a point farther than the tolerance stays";
    EXPECT_EQ(ListUtils::Simplify(bumpy, 1.0f), (std::vector<Engine::Vec3>{{0, 0, 0}, {2, 0, 0}}));
    EXPECT_EQ(bumpy.size(), 3u) << "the sequence overload leaves its input alone";
}
