/*
 * Pins down the sequence helpers: walks over items and pairs, lazy additions and removals,
 * exclusion, copying into a list, shuffles, sums and averages. Lazy results do their work when
 * iterated, so tests pass them through Items to get a vector that can be compared, while helpers
 * that return a vector are compared directly. Where the order of a shuffle matters, the shared
 * random generator is seeded first so that a run can be repeated.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/random.h"
#include "utilities/kit/linq_extentions.h"

using Utilities::LinqExtentions;

namespace {

// Makes one full pass over a lazy result and collects its items. The source is read during this
// call, not when the lazy result was built.
template <class Sequence>
std::vector<std::string> Items(const Sequence& sequence) {
    return LinqExtentions::ToList(sequence);
}

using Strings = std::vector<std::string>;

}  // namespace

TEST(LinqExtentionsTest, CyclicPairWalkStartsWithTheLastItem) {
    const Strings abc{"a", "b", "c"};
    std::vector<std::string> pairs;
    // The first item is paired with the last, so the walk makes as many calls as there are items.
    LinqExtentions::ForEachPair(
        abc, [&](const std::string& previous, const std::string& item) { pairs.push_back(previous + item); });
    EXPECT_EQ(pairs, (Strings{"ca", "ab", "bc"}));

    pairs.clear();
    // A single item is both first and last and is therefore paired with itself.
    LinqExtentions::ForEachPair(Strings{"a"},
                                [&](const std::string& p, const std::string& i) { pairs.push_back(p + i); });
    EXPECT_EQ(pairs, (Strings{"aa"}));

    int calls = 0;
    LinqExtentions::ForEachPair(Strings{}, [&](const std::string&, const std::string&) { ++calls; });
    EXPECT_EQ(calls, 0);

    int array[] = {1, 2, 3};
    std::vector<int> withIndex;
    // A callback with a third parameter also receives the index of the current item. The digits
    // show all three values: 310 is previous 3, item 1, index 0. The walk takes a plain array as
    // well as a vector.
    LinqExtentions::ForEachPair(
        array, [&](int previous, int item, int32_t k) { withIndex.push_back(previous * 100 + item * 10 + k); });
    EXPECT_EQ(withIndex, (std::vector<int>{310, 121, 232}));
}

TEST(LinqExtentionsTest, ForEachPassesItemsInOrderWithOrWithoutTheirIndex) {
    const std::vector<int> numbers{5, 6, 7};
    std::vector<int> seen;
    LinqExtentions::ForEach(numbers, [&](int item) { seen.push_back(item); });
    // The number of parameters of the callback selects the form with an index. Here 61 stands for
    // item 6 at index 1.
    LinqExtentions::ForEach(numbers, [&](int item, int32_t index) { seen.push_back(item * 10 + index); });
    EXPECT_EQ(seen, (std::vector<int>{5, 6, 7, 50, 61, 72}));
}

TEST(LinqExtentionsTest, LazyOperationsOnEmptyOneAndThreeItems) {
    struct Case {
        Strings source;
        Strings add, addFirst, exceptFirst, exceptLast, exceptIndexes;
    };
    // Removing the first or last item of an empty source gives an empty result and is no error.
    const std::vector<Case> cases{
        {{}, {"z"}, {"z"}, {}, {}, {}},
        {{"a"}, {"a", "z"}, {"z", "a"}, {}, {}, {}},
        {{"a", "b", "c"}, {"a", "b", "c", "z"}, {"z", "a", "b", "c"}, {"b", "c"}, {"a", "b"}, {"b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.source));
        EXPECT_EQ(Items(LinqExtentions::Add(c.source, "z")), c.add);
        EXPECT_EQ(Items(LinqExtentions::AddFirst(c.source, "z")), c.addFirst);
        EXPECT_EQ(Items(LinqExtentions::ExceptFirst(c.source)), c.exceptFirst);
        EXPECT_EQ(Items(LinqExtentions::ExceptLast(c.source)), c.exceptLast);
        // The indexes may come in any order and may lie outside the source. With three items, 2
        // and 0 leave just "b", while -1 and 7 match nothing.
        EXPECT_EQ(Items(LinqExtentions::ExceptIndexes(c.source, {2, 0, -1, 7})), c.exceptIndexes);
    }
}

TEST(LinqExtentionsTest, LazyResultsReadTheSourceWhenIteratedAndChain) {
    Strings source{"a"};
    // A named source is held by reference and not copied, so it has to outlive the lazy result.
    // The changes to it below show up in the next pass.
    const auto added = LinqExtentions::Add(source, "z");
    source.push_back("b");
    EXPECT_EQ(Items(added), (Strings{"a", "b", "z"})) << "the source is read at iteration, not at the call";
    source.clear();
    EXPECT_EQ(Items(added), (Strings{"z"}));

    // A temporary source is owned by the result; lazy results compose.
    const auto chained = LinqExtentions::ExceptLast(LinqExtentions::AddFirst(Strings{"b", "c"}, "a"));
    EXPECT_EQ(Items(chained), (Strings{"a", "b"}));
    EXPECT_EQ(Items(chained), (Strings{"a", "b"})) << "every iteration is a fresh pass";
}

TEST(LinqExtentionsTest, ExceptCollapsesDuplicatesAndComparesPointersByIdentity) {
    // What remains keeps the order of first appearance, and the second "a" is dropped although "a"
    // is not excluded.
    EXPECT_EQ(LinqExtentions::Except(Strings{"a", "b", "a", "c"}, {"b"}), (Strings{"a", "c"}));
    // The exclusions may also come as several lists, which act together. The "x" does not occur in
    // the source and has no effect.
    EXPECT_EQ(LinqExtentions::Except(Strings{"a", "b", "a", "c", "d"}, std::vector<Strings>{{"b"}, {"d", "x"}}),
              (Strings{"a", "c"}));

    const std::string first = "same", second = "same";
    // Both strings have the same text but different addresses. Excluding &second leaves &first,
    // once although it is listed twice; comparing the texts would leave nothing.
    const std::vector<const std::string*> objects{&first, &second, &first};
    EXPECT_EQ(LinqExtentions::Except(objects, {&second}), (std::vector<const std::string*>{&first}));
}

TEST(LinqExtentionsTest, ToListIntoAGivenListReplacesItsContentEvenWhenReadingItself) {
    Strings list{"old", "older"};
    Strings& returned = LinqExtentions::ToList(Strings{"x", "y"}, list);
    EXPECT_EQ(&returned, &list);
    EXPECT_EQ(list, (Strings{"x", "y"}));

    // The lazy sequence reads from the very list that is being filled. Clearing that list first
    // would leave just "z".
    LinqExtentions::ToList(LinqExtentions::Add(list, "z"), list);
    EXPECT_EQ(list, (Strings{"x", "y", "z"})) << "the items are read before the list is cleared";
}

TEST(LinqExtentionsTest, RandomizedIsASeededPermutation) {
    const std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
    Engine::Random::Seed(11);
    const std::vector<int> once = LinqExtentions::Randomized(items);
    // The generator has moved on during the first shuffle, so it must be seeded again to give the
    // same order.
    Engine::Random::Seed(11);
    EXPECT_EQ(LinqExtentions::Randomized(items), once);
    // Sorting the shuffled items back into the original list proves that none was lost or doubled.
    std::vector<int> sorted = once;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, items);
}

TEST(LinqExtentionsTest, CountedRandomizedNeverRepeatsAnItemBackToBack) {
    EXPECT_EQ(Items(LinqExtentions::Randomized(Strings{"a"}, 5)), (Strings(5, "a")));
    EXPECT_TRUE(Items(LinqExtentions::Randomized(Strings{}, 5)).empty());
    EXPECT_EQ(Items(LinqExtentions::Randomized(Strings{"a", "a"}, 4)), (Strings(4, "a")))
        << "when every item is the same there is nothing to alternate with";

    // The items of each source are distinct, which the check for unequal neighbours relies on. A
    // pass holds an item once, so a repeat could arise just at the seam between two passes.
    for (const Strings& source : {Strings{"a", "b"}, Strings{"a", "b", "c"}, Strings{"a", "b", "c", "d", "e"}}) {
        // Whether a seam would bring a repeat depends on the order drawn, so many seeds are tried.
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            Engine::Random::Seed(seed);
            const Strings draws = Items(LinqExtentions::Randomized(source, 40));
            // The re-inserted seam item comes on top of the 40 counted draws, at most once per pass.
            const size_t passes = (40 + source.size() - 2) / (source.size() - 1);
            // The number of passes is 40 / (n - 1) rounded up: 40 for two items, 20 for three and
            // 10 for five. Five items may thus give between 40 and 50 draws.
            ASSERT_GE(draws.size(), 40u);
            ASSERT_LE(draws.size(), 40u + passes);
            for (size_t k = 1; k < draws.size(); ++k) {
                ASSERT_NE(draws[k], draws[k - 1]) << "seed " << seed << " position " << k;
            }
        }
    }
}

TEST(LinqExtentionsTest, AverageAndSumOfVectors) {
    const std::vector<Engine::Vec2> points{{1, 2}, {3, 4}};
    EXPECT_EQ(LinqExtentions::Average(points), Engine::Vec2(2, 3));
    // The selector turns each point into a Vec3 with z 1 before adding. The average keeps that z
    // at 1, while the sum of the two points below has z 2.
    EXPECT_EQ(LinqExtentions::Average(points, [](Engine::Vec2 p) { return Engine::Vec3(p, 1); }),
              Engine::Vec3(2, 3, 1));
    EXPECT_EQ(LinqExtentions::Sum(points, [](Engine::Vec2 p) { return Engine::Vec3(p, 1); }), Engine::Vec3(4, 6, 2));
    EXPECT_EQ(LinqExtentions::Sum(std::vector<Engine::Vec2>{}, [](Engine::Vec2 p) { return Engine::Vec3(p, 1); }),
              Engine::Vec3(0));

    // A sum of nothing is the zero vector, but an average of nothing has no value, so it throws.
    EXPECT_THROW(LinqExtentions::Average(std::vector<Engine::Vec2>{}), std::invalid_argument);
    const std::function<Engine::Vec2(Engine::Vec2)> none;
    try {
        // The missing selector is reported as invalid_argument with the parameter's name, not as
        // the bad_function_call that calling an empty std::function would throw.
        LinqExtentions::Average(points, none);
        FAIL() << "an empty selector must fail";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "selector");
    }
}
