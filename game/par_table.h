#pragma once
// The par of each layout of the level list: the fewest swipes that clear it, as the designers'
// solver found them. Layouts are named by their place in the level list (entry k is level k + 1),
// so a layout that is played again past the end of the list keeps its par.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

namespace Game {

class ParTable {
public:
    // Nothing for a layout without a known par.
    std::optional<int32_t> ParOf(size_t layoutIndex) const;
    void SetPar(size_t layoutIndex, int32_t par) { pars[layoutIndex] = par; }
    size_t Size() const { return pars.size(); }

private:
    std::map<size_t, int32_t> pars;
};

}  // namespace Game
