#include "game/par_table.h"

namespace Game {

std::optional<int32_t> ParTable::ParOf(size_t layoutIndex) const {
    if (const auto it = pars.find(layoutIndex); it != pars.end()) return it->second;
    if (!source) return std::nullopt;
    return pars[layoutIndex] = source->ParOf(layoutIndex);
}

}  // namespace Game
