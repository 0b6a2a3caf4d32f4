/*
 * Exercises the ownership rules of a callable wrapper that can be copied, moved, emptied and
 * compared with nullptr. The tests fill it with lambdas, a plain function and std::function
 * objects, and judge it by return values, a shared counter and a shared_ptr's use count. Each test
 * keeps its state in locals and stands alone.
 */
#include "engine/callback.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

using Engine::Callback;

namespace {

int Twice(int x) { return 2 * x; }

}  // namespace

TEST(Callback, HoldsSmallAndLargeCallablesThroughCopiesAndMoves) {
    int calls = 0;
    Callback<int(int)> small = [&calls](int x) { return ++calls + x; };
    const std::string prefix(40, 'p');  // a capture too large for the callback itself
    Callback<std::string(std::string)> large = [prefix](std::string s) { return prefix + s; };

    Callback<int(int)> smallCopy = small;
    Callback<std::string(std::string)> largeCopy = large;
    // The counter goes up before the sum: 1 + 10 here, then 2 + 10 through the copy.
    EXPECT_EQ(small(10), 11);
    EXPECT_EQ(smallCopy(10), 12);  // both call the same counter through their own copy
    Callback<std::string(std::string)> moved = std::move(large);
    EXPECT_FALSE(large);  // NOLINT(bugprone-use-after-move): a moved-from callback is empty
    EXPECT_EQ(moved("x"), prefix + "x");
    EXPECT_EQ(largeCopy("y"), prefix + "y");

    largeCopy = moved;  // copy over a held one: the old one is deleted, the new one copied
    // Emptying the source proves that largeCopy holds a prefix of its own.
    moved = nullptr;
    EXPECT_EQ(largeCopy("z"), prefix + "z");
    Callback<int(int)> pointer = &Twice;
    EXPECT_EQ(pointer(4), 8);
}

TEST(Callback, DeletesWhatItHoldsExactlyOnce) {
    auto owned = std::make_shared<int>(7);
    {
        Callback<int()> a = [owned] { return *owned; };
        Callback<int()> b = a;
        Callback<int()> c = std::move(a);
        // The move emptied a, this assignment drops b's first copy, and the next line drops c's,
        // which leaves owned and b: a count of 2.
        b = c;
        c = [] { return 0; };
        EXPECT_EQ(owned.use_count(), 2);  // b's copy only
        EXPECT_EQ(b(), 7);
    }
    EXPECT_EQ(owned.use_count(), 1);
}

TEST(Callback, EmptyUnlessGivenSomethingToCall) {
    Callback<void()> none;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);
    EXPECT_THROW(none(), std::bad_function_call);
    int (*nullPointer)(int) = nullptr;
    // A null pointer or an empty std::function must not be wrapped as if it could be called.
    EXPECT_FALSE(Callback<int(int)>(nullPointer));
    EXPECT_FALSE(Callback<void()>(std::function<void()>()));
    EXPECT_TRUE(Callback<void()>(std::function<void()>([] {})));
}

TEST(Callback, PassesArgumentsWithoutCopying) {
    auto value = std::make_unique<int>(3);
    // A unique_ptr cannot be copied, so passing either argument on by copy would not compile.
    Callback<int(std::unique_ptr<int>&&, const std::unique_ptr<int>&)> take =
        [](std::unique_ptr<int>&& moved, const std::unique_ptr<int>& kept) { return *moved + *kept; };
    const auto other = std::make_unique<int>(4);
    EXPECT_EQ(take(std::move(value), other), 7);
}
