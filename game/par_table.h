#pragma once
// The par of each layout of the level list: the fewest swipes that clear it, as the designers'
// solver found them. Layouts are named by their place in the level list (entry k is level k + 1),
// so a layout that is played again past the end of the list keeps its par.
//
// A table may know its pars from the start, or ask a source for each one when it is first wanted
// (App::ParTableLoader::Open, which checks a level's solution only then) and keep the answer.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace Game {

class ParTable {
public:
    // Where a table that decides its pars on demand gets them.
    class Source {
    public:
        virtual ~Source() = default;
        // The par of the layout, found now (its messages logged); nothing when it has none.
        virtual std::optional<int32_t> ParOf(size_t layoutIndex) const = 0;
    };

    ParTable() = default;
    explicit ParTable(std::unique_ptr<const Source> source) : source(std::move(source)) {}

    // Nothing for a layout without a known par.
    std::optional<int32_t> ParOf(size_t layoutIndex) const;
    void SetPar(size_t layoutIndex, int32_t par) { pars[layoutIndex] = par; }
    // The layouts whose par has been decided so far, with a par or without.
    size_t Size() const { return pars.size(); }

private:
    std::unique_ptr<const Source> source;
    // Decided pars; NoPar for a layout found to have none (a par is at least one swipe).
    static constexpr int32_t NoPar = 0;
    mutable std::map<size_t, int32_t> pars;
};

}  // namespace Game
