#pragma once
// The game's sound effects, by value and by name, and the call that plays one. The names are what
// designers and tools write ("SlideStart", "Push", "CubeFall", "LevelComplete", "StarPop"). An
// effect is the clip of its index in the sound bank the frontend's device was made with
// (app/sound_synth.h).

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/sound_bank.h"

namespace Game {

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

constexpr Engine::SoundClip SoundEffectIndex(SoundEffect effect) { return static_cast<Engine::SoundClip>(effect); }
std::string_view SoundEffectName(SoundEffect effect);
// The effect of that exact name; nothing for any other text.
std::optional<SoundEffect> FindSoundEffect(std::string_view name);

void PlaySound(SoundEffect effect);
// By name; an unknown name is logged as a warning and plays nothing.
void PlaySound(std::string_view name);

}  // namespace Game
