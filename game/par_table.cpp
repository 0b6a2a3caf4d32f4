/*
 * Answers from the pars already decided, asking the source at most once per layout, since a
 * missing par is stored too.
 */
#include "game/par_table.h"

namespace Game {

std::optional<int32_t> ParTable::ParOf(size_t layoutIndex) const {
    auto it = pars.find(layoutIndex);
    if (it == pars.end()) {
        if (!source) return std::nullopt;
        it = pars.emplace(layoutIndex, source->ParOf(layoutIndex).value_or(NoPar)).first;
    }
    if (it->second == NoPar) return std::nullopt;
    return it->second;
}

}  // namespace Game
