#pragma once
// The game's sound effects, by value and by name. The names are what designers and tools write
// ("SlideStart", "Push", "CubeFall", "LevelComplete", "StarPop").

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace Engine {

enum class SoundEffect {
    SlideStart,     // the player block sets off: a soft whoosh
    Push,           // a piece shoves another one cell on: a short wooden knock
    CubeFall,       // a cube drops off the board: a descending tone
    LevelComplete,  // the last cube has fallen: a bright little arpeggio
    StarPop,        // an earned star pops in: a short high chime
};

inline constexpr std::array<SoundEffect, 5> AllSoundEffects{SoundEffect::SlideStart, SoundEffect::Push,
                                                            SoundEffect::CubeFall, SoundEffect::LevelComplete,
                                                            SoundEffect::StarPop};
inline constexpr size_t SoundEffectCount = AllSoundEffects.size();

constexpr size_t SoundEffectIndex(SoundEffect effect) { return static_cast<size_t>(effect); }
std::string_view SoundEffectName(SoundEffect effect);
// The effect of that exact name; nothing for any other text.
std::optional<SoundEffect> FindSoundEffect(std::string_view name);

}  // namespace Engine
