/*
 * Looks up a swipe's directions and letter in one table, and goes the other way by trying each
 * swipe in kSwipes until its letter or direction matches. The text conversions build on the
 * single-letter functions, so writing and reading use the same letters.
 */
#include "rules/swipe.h"

#include <cstddef>

namespace Rules {
namespace {

struct SwipeFacts {
    Engine::Int2 grid;
    Engine::Vec2 screen;
    char letter;
};

// Indexed by Swipe.
const std::array<SwipeFacts, 4> kFacts{{
    {{0, -1}, {0, 1}, 'U'},
    {{0, 1}, {0, -1}, 'D'},
    {{-1, 0}, {-1, 0}, 'L'},
    {{1, 0}, {1, 0}, 'R'},
}};

// The enum value is the row number, so the rows must stay in the order of the enumerators.
const SwipeFacts& FactsOf(Swipe swipe) { return kFacts[static_cast<size_t>(swipe)]; }

}  // namespace

Engine::Int2 GridDirection(Swipe swipe) { return FactsOf(swipe).grid; }

Engine::Vec2 ScreenDirection(Swipe swipe) { return FactsOf(swipe).screen; }

char Letter(Swipe swipe) { return FactsOf(swipe).letter; }

std::optional<Swipe> SwipeFromLetter(char letter) {
    for (Swipe swipe : kSwipes) {
        if (Letter(swipe) == letter) return swipe;
    }
    return std::nullopt;
}

std::optional<Swipe> SwipeAlong(Engine::Int2 gridDirection) {
    for (Swipe swipe : kSwipes) {
        if (GridDirection(swipe) == gridDirection) return swipe;
    }
    return std::nullopt;
}

std::string Letters(const std::vector<Swipe>& swipes) {
    std::string letters;
    letters.reserve(swipes.size());
    for (Swipe swipe : swipes) letters += Letter(swipe);
    return letters;
}

std::optional<std::vector<Swipe>> SwipesFromLetters(std::string_view letters) {
    std::vector<Swipe> swipes;
    swipes.reserve(letters.size());
    for (char letter : letters) {
        auto swipe = SwipeFromLetter(letter);
        // One unknown letter, lower case included, discards the whole result; empty text gives an
        // empty list.
        if (!swipe) return std::nullopt;
        swipes.push_back(*swipe);
    }
    return swipes;
}

}  // namespace Rules
