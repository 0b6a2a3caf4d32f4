#include "rules/swipe.h"

namespace Rules {

Engine::Int2 GridDirection(Swipe swipe)
{
    switch (swipe) {
    case Swipe::Up: return {0, -1};
    case Swipe::Down: return {0, 1};
    case Swipe::Left: return {-1, 0};
    case Swipe::Right: return {1, 0};
    }
    return {0, 0};
}

char Letter(Swipe swipe)
{
    switch (swipe) {
    case Swipe::Up: return 'U';
    case Swipe::Down: return 'D';
    case Swipe::Left: return 'L';
    case Swipe::Right: return 'R';
    }
    return '?';
}

std::optional<Swipe> SwipeFromLetter(char letter)
{
    for (Swipe swipe : kSwipes) {
        if (Letter(swipe) == letter) return swipe;
    }
    return std::nullopt;
}

std::string Letters(const std::vector<Swipe>& swipes)
{
    std::string letters;
    letters.reserve(swipes.size());
    for (Swipe swipe : swipes) letters += Letter(swipe);
    return letters;
}

std::optional<std::vector<Swipe>> SwipesFromLetters(std::string_view letters)
{
    std::vector<Swipe> swipes;
    swipes.reserve(letters.size());
    for (char letter : letters) {
        auto swipe = SwipeFromLetter(letter);
        if (!swipe) return std::nullopt;
        swipes.push_back(*swipe);
    }
    return swipes;
}

}  // namespace Rules
