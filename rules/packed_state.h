#pragma once
// The compact form of a Position that the search stores and hashes: word 0 holds the player's
// cell number, the words after it one bit per cell of the board (bit k of the whole run is cell k),
// set where a cube stands. Two equal positions give equal words.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "rules/board.h"
#include "rules/position.h"

namespace Rules {

class PackedState {
public:
    static size_t WordCount(const Board& board) { return 1 + (static_cast<size_t>(board.CellCount()) + 63) / 64; }

    // Why the position is not one the game can show (the player off the floor, a cube off the
    // floor, two pieces on one cell), or nothing once it is packed into `words`, which must hold
    // WordCount words.
    static std::optional<std::string> TryPack(const Board& board, const Position& state, std::span<uint64_t> words);
    // TryPack's reason without the words.
    static std::optional<std::string> Problem(const Board& board, const Position& state);
    // A position that TryPack refuses is a programmer error here.
    static void Pack(const Board& board, const Position& state, std::span<uint64_t> words);
    static Position Unpack(const Board& board, std::span<const uint64_t> words);
    // The same into a position that is there already, reusing the room of its cube list.
    static void Unpack(const Board& board, std::span<const uint64_t> words, Position& into);

    static int32_t Player(std::span<const uint64_t> words) { return static_cast<int32_t>(words[0]); }
    static bool HasCube(std::span<const uint64_t> words, int32_t cell) {
        return (words[1 + static_cast<size_t>(cell) / 64] >> (static_cast<unsigned>(cell) % 64) & 1u) != 0;
    }
    static bool HasNoCubes(std::span<const uint64_t> words);
};

}  // namespace Rules
