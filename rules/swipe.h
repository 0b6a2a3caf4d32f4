#pragma once
// A swipe as the player makes it on the screen, and the grid direction it moves the block in.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math_types.h"

namespace Rules {

enum class Swipe : uint8_t { Up, Down, Left, Right };

// The order in which the search tries swipes; it decides which of several shortest solutions is
// reported.
inline constexpr std::array<Swipe, 4> kSwipes{Swipe::Up, Swipe::Down, Swipe::Left, Swipe::Right};

// Each swipe has one screen direction, one grid direction and one letter, all from one table.
//
// The game turns a drag (x, y) on the screen into the world direction (x, 0, y) and takes the
// nearest grid direction. Grid i grows along world +X and j along world -Z, and the camera looks
// at the board from the front and above (from -Z, tilted down towards +Z), so world +X is screen
// right and world +Z is screen up: a swipe up moves the block towards j - 1, down towards j + 1,
// left towards i - 1, right towards i + 1. Row j = 0 is the board's far row, at the top of the
// screen.
Engine::Int2 GridDirection(Swipe swipe);
// A unit vector, x right and y up the screen.
Engine::Vec2 ScreenDirection(Swipe swipe);
char Letter(Swipe swipe);  // 'U', 'D', 'L', 'R'

std::optional<Swipe> SwipeFromLetter(char letter);
// The swipe that moves along exactly this grid direction; nothing for any other offset.
std::optional<Swipe> SwipeAlong(Engine::Int2 gridDirection);

std::string Letters(const std::vector<Swipe>& swipes);
// Nothing when a character is not one of the four letters.
std::optional<std::vector<Swipe>> SwipesFromLetters(std::string_view letters);

}  // namespace Rules
