#pragma once
// Sizes of nested (rectangular) arrays, one length per dimension in order. The lengths of the
// inner dimensions are read from the first element, so an empty outer array gives zero for all.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math_types.h"

namespace Utilities {

class ArrayUtils {
public:
    template <class T>
    static Engine::Int2 GetSize(const std::vector<std::vector<T>>& array) {
        return {Length(array), array.empty() ? 0 : Length(array.front())};
    }

    template <class T>
    static std::array<int32_t, 3> GetSize(const std::vector<std::vector<std::vector<T>>>& array) {
        if (array.empty()) return {0, 0, 0};
        const Engine::Int2 inner = GetSize(array.front());
        return {Length(array), inner.x, inner.y};
    }

    template <class T>
    static std::array<int32_t, 4> GetSize(const std::vector<std::vector<std::vector<std::vector<T>>>>& array) {
        if (array.empty()) return {0, 0, 0, 0};
        const std::array<int32_t, 3> inner = GetSize(array.front());
        return {Length(array), inner[0], inner[1], inner[2]};
    }

private:
    template <class V>
    static int32_t Length(const V& v) {
        return static_cast<int32_t>(v.size());
    }
};

}  // namespace Utilities
