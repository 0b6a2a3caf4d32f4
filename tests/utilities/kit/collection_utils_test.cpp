/*
 * Checks small helpers for containers and boolean vectors: a random pick from a map, adding a
 * range to a set, the dimensions of nested vectors and all/any tests. They share no state except
 * the random generator, which is seeded first.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <unordered_set>
#include <vector>

#include "engine/random.h"
#include "utilities/kit/array_utils.h"
#include "utilities/kit/bool_utils.h"
#include "utilities/kit/dict_utils.h"
#include "utilities/kit/hash_set_utils.h"

using namespace Utilities;

TEST(DictUtilsTest, RandomReturnsEveryPairAndRefusesAnEmptyMap) {
    Engine::Random::Seed(5);
    const std::map<int, char> map{{1, 'a'}, {2, 'b'}};
    std::set<int> seen;
    // With two keys and a fixed seed, 100 draws leave practically no chance of missing one, and
    // the run repeats exactly.
    for (int k = 0; k < 100; ++k) {
        const auto& [key, value] = DictUtils::Random(map);
        EXPECT_EQ(map.at(key), value);
        seen.insert(key);
    }
    EXPECT_EQ(seen.size(), 2u);
    std::map<int, int> empty;
    EXPECT_THROW(DictUtils::Random(empty), std::out_of_range);
}

TEST(CollectionUtilsTest, SetsSizesAndBooleans) {
    std::unordered_set<int> set{1};
    // The range repeats 2 and the set already holds 1; both duplicates must be absorbed.
    HashSetUtils::AddRange(set, std::vector<int>{1, 2, 2, 3});
    EXPECT_EQ(set, (std::unordered_set<int>{1, 2, 3}));

    const std::vector<std::vector<int>> grid(4, std::vector<int>(3));
    // Sizes are listed from the outermost vector inwards: four rows of three give 4, 3. The cube
    // and hyper cases put each new outer count in front.
    EXPECT_EQ(ArrayUtils::GetSize(grid), (Engine::Int2{4, 3}));
    // With no rows there is no first row to measure, so the inner size has to come out as 0
    // without reading one.
    EXPECT_EQ(ArrayUtils::GetSize(std::vector<std::vector<int>>{}), (Engine::Int2{0, 0}));
    const std::vector<std::vector<std::vector<int>>> cube(2, grid);
    EXPECT_EQ(ArrayUtils::GetSize(cube), (std::array<int32_t, 3>{2, 4, 3}));
    const std::vector<std::vector<std::vector<std::vector<int>>>> hyper(5, cube);
    EXPECT_EQ(ArrayUtils::GetSize(hyper), (std::array<int32_t, 4>{5, 2, 4, 3}));

    EXPECT_TRUE(BoolUtils::IsAllTrue(glm::bvec2(true, true)));
    EXPECT_FALSE(BoolUtils::IsAllTrue(glm::bvec2(true, false)));
    EXPECT_TRUE(BoolUtils::IsAnyTrue(glm::bvec2(false, true)));
    EXPECT_FALSE(BoolUtils::IsAnyTrue(glm::bvec4(false)));
    // A single false in the last place is enough to fail, so all four components have to be looked
    // at.
    EXPECT_FALSE(BoolUtils::IsAllTrue(glm::bvec4(true, true, true, false)));
    EXPECT_TRUE(BoolUtils::IsAllTrue(glm::bvec4(true)));
}
