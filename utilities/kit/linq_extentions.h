#pragma once
// Small helpers over sequences (anything a range-for can walk), written as free operations that
// take the sequence first. Add, AddFirst, ExceptFirst, ExceptLast, ExceptIndexes and the counted
// Randomized are lazy (see LazySequence); the others read the whole sequence when called.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math_types.h"
#include "engine/programmer_error.h"
#include "engine/random.h"
#include "utilities/kit/lazy_sequence.h"

namespace Utilities {

class LinqExtentions {
public:
    template <class Sequence>
    using Item = Detail::ItemOf<Sequence>;

    // action(item) for every item in order, or action(item, index) with the 0-based position.
    template <class Sequence, class Action>
    static void ForEach(Sequence&& sequence, Action&& action) {
        if constexpr (std::is_invocable_v<Action&, decltype(*std::begin(sequence))>) {
            for (auto&& item : sequence) action(item);
        } else {
            int32_t index = 0;
            for (auto&& item : sequence) action(item, index++);
        }
    }

    // Cyclic pairs: action(item[k - 1], item[k]) for k = 0 .. n - 1, where item[-1] is the last
    // item, so the walk starts with (last, first); a single item is paired with itself. With a
    // third parameter the action also gets k. Needs indexed access (array, vector, span).
    template <class Collection, class Action>
    static void ForEachPair(Collection&& collection, Action&& action) {
        const size_t count = std::size(collection);
        for (size_t k = 0; k < count; ++k) {
            auto&& previous = collection[k == 0 ? count - 1 : k - 1];
            auto&& item = collection[k];
            if constexpr (std::is_invocable_v<Action&, decltype(previous), decltype(item)>) {
                action(previous, item);
            } else {
                action(previous, item, static_cast<int32_t>(k));
            }
        }
    }

    // Lazy: the items, then value.
    template <class Sequence>
    static LazySequence<Item<Sequence>> Add(Sequence&& sequence, std::type_identity_t<Item<Sequence>> value) {
        using T = Item<Sequence>;
        auto source = Detail::Keep(std::forward<Sequence>(sequence));
        return LazySequence<T>([source, value] {
            return typename LazySequence<T>::Cursor(
                [source, value, it = std::begin(*source), added = false]() mutable -> std::optional<T> {
                    if (it != std::end(*source)) return Take(it);
                    if (added) return std::nullopt;
                    added = true;
                    return value;
                });
        });
    }

    // Lazy: value, then the items.
    template <class Sequence>
    static LazySequence<Item<Sequence>> AddFirst(Sequence&& sequence, std::type_identity_t<Item<Sequence>> value) {
        using T = Item<Sequence>;
        auto source = Detail::Keep(std::forward<Sequence>(sequence));
        return LazySequence<T>([source, value] {
            return typename LazySequence<T>::Cursor(
                [source, value, it = std::begin(*source), added = false]() mutable -> std::optional<T> {
                    if (!added) {
                        added = true;
                        return value;
                    }
                    if (it != std::end(*source)) return Take(it);
                    return std::nullopt;
                });
        });
    }

    // Lazy: every item but the first.
    template <class Sequence>
    static LazySequence<Item<Sequence>> ExceptFirst(Sequence&& sequence) {
        using T = Item<Sequence>;
        auto source = Detail::Keep(std::forward<Sequence>(sequence));
        return LazySequence<T>([source] {
            return typename LazySequence<T>::Cursor(
                [source, it = std::begin(*source), skipped = false]() mutable -> std::optional<T> {
                    if (!skipped) {
                        skipped = true;
                        if (it == std::end(*source)) return std::nullopt;
                        ++it;
                    }
                    if (it != std::end(*source)) return Take(it);
                    return std::nullopt;
                });
        });
    }

    // Lazy: every item but the last; it reads one item ahead to know which one is last.
    template <class Sequence>
    static LazySequence<Item<Sequence>> ExceptLast(Sequence&& sequence) {
        using T = Item<Sequence>;
        auto source = Detail::Keep(std::forward<Sequence>(sequence));
        return LazySequence<T>([source] {
            return typename LazySequence<T>::Cursor(
                [source, it = std::begin(*source), held = std::optional<T>()]() mutable -> std::optional<T> {
                    if (!held) {
                        if (it == std::end(*source)) return std::nullopt;
                        held = Take(it);
                    }
                    if (it == std::end(*source)) return std::nullopt;
                    std::optional<T> out = std::move(held);
                    held = Take(it);
                    return out;
                });
        });
    }

    // Lazy: the items whose 0-based position is not among indexes.
    template <class Sequence>
    static LazySequence<Item<Sequence>> ExceptIndexes(Sequence&& sequence, std::vector<int32_t> indexes) {
        using T = Item<Sequence>;
        std::sort(indexes.begin(), indexes.end());
        auto skipped = std::make_shared<const std::vector<int32_t>>(std::move(indexes));
        auto source = Detail::Keep(std::forward<Sequence>(sequence));
        return LazySequence<T>([source, skipped] {
            return typename LazySequence<T>::Cursor(
                [source, skipped, it = std::begin(*source), position = int64_t{0}]() mutable -> std::optional<T> {
                    while (it != std::end(*source)) {
                        const int64_t here = position++;
                        if (here <= std::numeric_limits<int32_t>::max() &&
                            std::binary_search(skipped->begin(), skipped->end(), static_cast<int32_t>(here))) {
                            ++it;
                            continue;
                        }
                        return Take(it);
                    }
                    return std::nullopt;
                });
        });
    }

    // Set difference: the distinct items of the sequence, in order of first occurrence, that equal
    // none of values. Equality is ==, so for pointers it is identity. Quadratic; meant for the
    // short lists a game handles.
    template <class Sequence>
    static std::vector<Item<Sequence>> Except(Sequence&& sequence,
                                              const std::vector<std::type_identity_t<Item<Sequence>>>& values) {
        std::vector<Item<Sequence>> result;
        for (auto&& item : sequence) {
            if (Contains(values, item) || Contains(result, item)) continue;
            result.push_back(item);
        }
        return result;
    }

    // The set difference with each given sequence in turn.
    template <class Sequence, class Other>
    requires std::is_same_v<Item<Other>, Item<Sequence>>
    static std::vector<Item<Sequence>> Except(Sequence&& sequence, const std::vector<Other>& others) {
        std::vector<Item<Sequence>> result = Except(sequence, {});
        for (const Other& other : others) result = Except(result, ToList(other));
        return result;
    }

    // The items in random order: each item gets a key drawn from [0, 1] and the items are sorted
    // by key, ties keeping their order.
    template <class Sequence>
    static std::vector<Item<Sequence>> Randomized(Sequence&& sequence) {
        using T = Item<Sequence>;
        std::vector<std::pair<float, T>> keyed;
        for (auto&& item : sequence) keyed.emplace_back(Engine::Random::Value(), item);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> result;
        result.reserve(keyed.size());
        for (auto& entry : keyed) result.push_back(std::move(entry.second));
        return result;
    }

    // Lazy: `amount` draws from an endless shuffle in which no item follows itself across the seam
    // of two shuffles. Each pass after the first leaves out the item that ended the previous pass
    // and slips it back in once at a random place (uncounted), so the passes stay fair.
    template <class Sequence>
    static LazySequence<Item<Sequence>> Randomized(Sequence&& sequence, int32_t amount) {
        using T = Item<Sequence>;
        auto source = Detail::Keep(std::forward<Sequence>(sequence));
        return LazySequence<T>([source, amount] {
            return typename LazySequence<T>::Cursor(RandomizedCursor<T>(ToList(*source), amount));
        });
    }

    // With no list: a new vector of the items. With a list: its content is replaced by the items
    // and that same list is returned. The items are read in full before the list changes, so the
    // list may be (or be read through) the sequence itself.
    template <class Sequence>
    static std::vector<Item<Sequence>> ToList(Sequence&& sequence) {
        std::vector<Item<Sequence>> result;
        for (auto&& item : sequence) result.push_back(item);
        return result;
    }
    template <class Sequence>
    static std::vector<Item<Sequence>>& ToList(Sequence&& sequence, std::vector<Item<Sequence>>& list) {
        std::vector<Item<Sequence>> items = ToList(sequence);
        list = std::move(items);
        return list;
    }

    // The array itself as a sequence.
    template <class Array>
    static auto ToEnumerable(Array& array) {
        return std::span(array);
    }

    // The arithmetic mean of a sequence of vectors, or of the vectors a selector picks. Fails with
    // std::invalid_argument("selector") for an empty selector and with std::invalid_argument for
    // an empty sequence.
    template <class Sequence>
    static Item<Sequence> Average(Sequence&& sequence) {
        return Average(sequence, [](const Item<Sequence>& item) { return item; });
    }
    template <class Sequence, class Selector>
    static auto Average(Sequence&& sequence, const Selector& selector) {
        RequireSelector(selector);
        using Vector = std::remove_cvref_t<std::invoke_result_t<const Selector&, const Item<Sequence>&>>;
        Vector sum(0.0f);
        size_t count = 0;
        for (auto&& item : sequence) {
            sum += selector(item);
            ++count;
        }
        if (count == 0) Engine::ProgrammerError<std::invalid_argument>("the sequence holds no item");
        return Vector(sum / static_cast<float>(count));
    }

    // The sum of the selected vectors, starting from zero.
    template <class Sequence, class Selector>
    static Engine::Vec3 Sum(Sequence&& sequence, const Selector& selector) {
        RequireSelector(selector);
        Engine::Vec3 sum(0.0f);
        for (auto&& item : sequence) sum += selector(item);
        return sum;
    }

private:
    template <class Iterator>
    static auto Take(Iterator& it) {
        std::remove_cvref_t<decltype(*it)> item = *it;
        ++it;
        return item;
    }

    template <class List, class T>
    static bool Contains(const List& list, const T& item) {
        for (const auto& other : list) {
            if (other == item) return true;
        }
        return false;
    }

    template <class Selector>
    static void RequireSelector(const Selector& selector) {
        if constexpr (std::is_pointer_v<Selector> || IsFunction<Selector>::value) {
            if (!selector) Engine::ProgrammerError<std::invalid_argument>("selector");
        }
    }
    template <class F>
    struct IsFunction : std::false_type {};
    template <class R, class... A>
    struct IsFunction<std::function<R(A...)>> : std::true_type {};

    template <class T>
    class RandomizedCursor {
    public:
        RandomizedCursor(std::vector<T> items, int32_t amount) : items(std::move(items)), amount(amount) {
            if (this->items.size() > 1) pass = Randomized(this->items);
        }

        std::optional<T> operator()() {
            if (items.empty()) return std::nullopt;
            if (items.size() == 1) {
                if (counted >= amount) return std::nullopt;
                ++counted;
                return items.front();
            }
            if (reinsertPending) {
                reinsertPending = false;
                lastYielded = seamItem;
                return seamItem;
            }
            if (position == pass.size()) {
                if (counted >= amount) return std::nullopt;
                StartNextPass();
            }
            if (counted >= amount) return std::nullopt;
            ++counted;
            if (pass.empty()) return lastYielded;  // every item equals the seam item: it is all there is
            lastYielded = pass[position++];
            if (counted == reinsertAt) reinsertPending = true;
            return lastYielded;
        }

    private:
        void StartNextPass() {
            seamItem = *lastYielded;
            const auto n =
                static_cast<int32_t>(std::min<size_t>(items.size(), std::numeric_limits<int32_t>::max() - 1));
            reinsertAt = counted + Engine::Random::Range(1, n + 1);
            pass = Except(Randomized(items), {*seamItem});
            position = 0;
        }

        std::vector<T> items;
        int64_t amount;
        int64_t counted = 0;
        std::vector<T> pass;
        size_t position = 0;
        std::optional<T> lastYielded;
        std::optional<T> seamItem;
        int64_t reinsertAt = -1;  // no re-insertion in the first pass
        bool reinsertPending = false;
    };
};

}  // namespace Utilities
