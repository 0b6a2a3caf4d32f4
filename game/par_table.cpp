/*
 * Looks up a par by layout index, giving nothing for unlisted ones.
 */
#include "game/par_table.h"

namespace Game {

std::optional<int32_t> ParTable::ParOf(size_t layoutIndex) const {
    const auto it = pars.find(layoutIndex);
    if (it == pars.end()) return std::nullopt;
    return it->second;
}

}  // namespace Game
