/*
 * Turns positions into the words the search stores and back again. Pack and Problem both go
 * through TryPack, so what counts as a valid position is decided in one place. Unpack reads the
 * cubes back by ascending cell number, whatever order they were packed in.
 */
#include "rules/packed_state.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/programmer_error.h"

namespace Rules {
namespace {

std::string Describe(Engine::Int2 cell) { return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")"; }

}  // namespace

// After a refusal `words` may hold only part of the position, so it is usable only when nothing is
// returned.
std::optional<std::string> PackedState::TryPack(const Board& board, const Position& state, std::span<uint64_t> words) {
    if (words.size() != WordCount(board))
        Engine::ProgrammerError<std::invalid_argument>("packed state of the wrong size");
    if (!board.IsFloor(state.player)) return "player on " + Describe(state.player) + ", not floor";
    // The loop below only adds bits, so leftovers from an earlier use would read as cubes.
    std::fill(words.begin(), words.end(), 0);
    words[0] = static_cast<uint64_t>(board.Index(state.player));
    for (Engine::Int2 cube : state.cubes) {
        if (!board.IsFloor(cube)) return "cube on " + Describe(cube) + ", not floor";
        const int32_t cell = board.Index(cube);
        // The player's word is already set here, so this catches a cube under the player as well
        // as two cubes on one cell.
        if (cell == Player(words) || HasCube(words, cell)) return "two pieces on " + Describe(cube);
        // Word 0 belongs to the player, hence the 1: cell 70 is bit 6 of word 2.
        words[1 + static_cast<size_t>(cell) / 64] |= uint64_t{1} << (static_cast<unsigned>(cell) % 64);
    }
    return std::nullopt;
}

std::optional<std::string> PackedState::Problem(const Board& board, const Position& state) {
    std::vector<uint64_t> words(WordCount(board));
    return TryPack(board, state, words);
}

void PackedState::Pack(const Board& board, const Position& state, std::span<uint64_t> words) {
    if (auto problem = TryPack(board, state, words)) Engine::ProgrammerError<std::invalid_argument>(*problem);
}

Position PackedState::Unpack(const Board& board, std::span<const uint64_t> words) {
    Position state;
    Unpack(board, words, state);
    return state;
}

void PackedState::Unpack(const Board& board, std::span<const uint64_t> words, Position& into) {
    into.player = board.CellAt(Player(words));
    into.cubes.clear();
    for (int32_t cell = 0; cell < board.CellCount(); ++cell) {
        if (HasCube(words, cell)) into.cubes.push_back(board.CellAt(cell));
    }
}

bool PackedState::HasNoCubes(std::span<const uint64_t> words) {
    // Word 0 is skipped because it holds the player's cell number, not cube bits.
    return std::all_of(words.begin() + 1, words.end(), [](uint64_t word) { return word == 0; });
}

}  // namespace Rules
