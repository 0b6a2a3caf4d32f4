/*
 * Draws random layouts and keeps those that pass every filter, until enough are found or the tries
 * run out. The request is checked first, because the drawing relies on its bounds. Each candidate
 * is compared with the accepted ones in canonical form before it is solved, so a repeat costs no
 * search. All draws come from one seeded stream, so changing their number or order changes what a
 * seed produces.
 */
#include "tools/levels/layout_generator.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <utility>

#include "rules/board.h"
#include "rules/position.h"
#include "rules/solver.h"
#include "tools/levels/layout_symmetry.h"
#include "tools/levels/seeded_random.h"

namespace Tools {
namespace {

using Settings::Levels::CellCode;

// Holes, then cubes, then the player on distinct cells drawn by a partial shuffle.
Rules::BoardLayout RandomLayout(const GenerateRequest& request, SeededRandom& random) {
    const auto cellCount = static_cast<size_t>(request.size.x) * static_cast<size_t>(request.size.y);
    std::vector<size_t> cells(cellCount);
    std::iota(cells.begin(), cells.end(), size_t{0});
    const auto pieces = static_cast<size_t>(request.holes + request.cubes + 1);
    // Step k swaps in a cell from those not yet taken, so the first `pieces` entries are distinct.
    // With 3 holes and 2 cubes, entries 0 to 2 become holes, 3 and 4 cubes, and 5 the player. More
    // pieces than cells would make cellCount - k wrap around; CheckRequest rules that out.
    for (size_t k = 0; k < pieces; ++k) {
        std::swap(cells[k], cells[k + random.Below(cellCount - k)]);
    }
    std::vector<int32_t> codes(cellCount, CellCode::Floor);
    size_t next = 0;
    for (int32_t h = 0; h < request.holes; ++h) codes[cells[next++]] = CellCode::Empty;
    for (int32_t c = 0; c < request.cubes; ++c) codes[cells[next++]] = CellCode::Cube;
    codes[cells[next]] = CellCode::Player;
    return Rules::BoardLayout(request.size, std::move(codes));
}

}  // namespace

std::string LayoutGenerator::CheckRequest(const GenerateRequest& request) {
    if (request.size.x < 2 || request.size.y < 2) return "the board needs at least 2 cells on each side";
    if (request.size.x > 64 || request.size.y > 64) return "the board may have at most 64 cells on a side";
    if (request.cubes < 1) return "a level needs at least one cube, or it never completes";
    if (request.holes < 0) return "the number of holes cannot be negative";
    if (request.minSwipes < 1) return "the minimum number of swipes must be at least 1";
    if (request.count < 1) return "the count must be at least 1";
    if (request.count > kMaxCount) return "the count may be at most " + std::to_string(kMaxCount);
    // Counted in 64 bits, since holes and cubes have no upper bound of their own yet and their
    // 32-bit sum could overflow. Passing this test also keeps the 32-bit sum in RandomLayout in
    // range.
    const int64_t cells = int64_t{request.size.x} * request.size.y;
    if (int64_t{request.holes} + request.cubes + 1 > cells) {
        return "holes, cubes and the player need " + std::to_string(int64_t{request.holes} + request.cubes + 1) +
               " cells, the board has " + std::to_string(cells);
    }
    return {};
}

GenerateResult LayoutGenerator::Generate(const GenerateRequest& request,
                                         const std::function<void(const Rules::BoardLayout&)>& found) {
    GenerateResult result;
    result.error = CheckRequest(request);
    if (!result.error.empty()) return result;

    SeededRandom random(request.seed);
    const int64_t maxTries = int64_t{kTriesPerLayout} * request.count;
    int64_t tries = 0;
    // A layout turned or mirrored is the same level: each is generated once.
    std::set<std::pair<std::pair<int32_t, int32_t>, std::vector<int32_t>>> canonicalForms;
    while (static_cast<int32_t>(result.layouts.size()) < request.count && tries < maxTries) {
        ++tries;
        Rules::BoardLayout layout = RandomLayout(request, random);
        const Rules::BoardLayout canonical = CanonicalLayout(layout);
        // The size is part of the key because a turned board can swap its sides, and the codes
        // alone do not tell 2 by 6 from 6 by 2.
        if (canonicalForms.count({{canonical.Size().x, canonical.Size().y}, canonical.Codes()}) != 0) continue;
        const Rules::Board board(layout, request.cubesPush);
        const Rules::Solution solution = Rules::Solve(board, Rules::Position::FromLayout(layout),
                                                      std::min(kCandidateStateLimit, Rules::SearchStateLimit(board)));
        // A search that hit its limit is dropped here as well, not only a layout proven
        // unsolvable.
        if (solution.outcome != Rules::SolveOutcome::Solved) continue;
        if (static_cast<int32_t>(solution.swipes.size()) < request.minSwipes) continue;
        // Only accepted layouts are recorded, so the set never holds more than `count` forms.
        canonicalForms.insert({{canonical.Size().x, canonical.Size().y}, canonical.Codes()});
        result.layouts.push_back(std::move(layout));
        // The reference points into the vector, and a later push_back may move its elements, so
        // the callback must copy what it wants to keep.
        if (found) found(result.layouts.back());
    }
    // The layouts found so far are still returned alongside the error.
    if (static_cast<int32_t>(result.layouts.size()) < request.count) {
        result.error = "found " + std::to_string(result.layouts.size()) + " of " + std::to_string(request.count) +
                       " solvable layouts needing at least " + std::to_string(request.minSwipes) + " swipes in " +
                       std::to_string(tries) + " tries";
    }
    return result;
}

}  // namespace Tools
