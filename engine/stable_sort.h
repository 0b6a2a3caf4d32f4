#pragma once
// Stable sorting (items that compare equal keep their order) through one merge sort, shared by
// every sort of curve keys, colour keys, JSON members and see-through meshes: each copy of
// std::stable_sort costs about 4 KB of code, which the web download paid once per item type.

#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {

using OrderLess = bool (*)(const void* context, size_t a, size_t b);

// The indices 0..count-1 in the order that sorts the items stably by less(context, a, b).
std::vector<size_t> StableOrder(size_t count, const void* context, OrderLess less);

// The same with any callable less(a, b) on indices.
template <class Less>
std::vector<size_t> StableOrder(size_t count, const Less& less) {
    return StableOrder(count, &less, [](const void* context, size_t a, size_t b) {
        return (*static_cast<const Less*>(context))(a, b);
    });
}

// Sorts items stably by less(itemA, itemB).
template <class T, class Less>
void StableSort(std::vector<T>& items, const Less& less) {
    const std::vector<size_t> order =
        StableOrder(items.size(), [&](size_t a, size_t b) { return less(items[a], items[b]); });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (const size_t k : order) sorted.push_back(std::move(items[k]));
    items = std::move(sorted);
}

}  // namespace Engine
