#include "engine/stable_sort.h"

#include <algorithm>
#include <numeric>

namespace Engine {

// Bottom-up: runs of one, two, four... indices merged into the spare array and back. A later
// index goes first only when it is strictly less, which keeps equal items in their order.
std::vector<size_t> StableOrder(size_t count, const void* context, OrderLess less) {
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t{0});
    std::vector<size_t> spare(count);
    for (size_t width = 1; width < count; width *= 2) {
        for (size_t low = 0; low < count; low += 2 * width) {
            const size_t middle = std::min(low + width, count);
            const size_t high = std::min(low + 2 * width, count);
            size_t a = low;
            size_t b = middle;
            size_t out = low;
            while (a < middle && b < high) spare[out++] = less(context, order[b], order[a]) ? order[b++] : order[a++];
            while (a < middle) spare[out++] = order[a++];
            while (b < high) spare[out++] = order[b++];
        }
        order.swap(spare);
    }
    return order;
}

}  // namespace Engine
