/*
 * Ties each sound effect to a name and plays it by index; playing by name looks the effect up
 * first, and an unknown name is logged rather than treated as a failure.
 */
#include "game/sound_effect.h"

#include <string>

#include "engine/audio.h"
#include "engine/log.h"

namespace Game {

std::string_view SoundEffectName(SoundEffect effect) {
    switch (effect) {
    case SoundEffect::SlideStart: return "SlideStart";
    case SoundEffect::Push: return "Push";
    case SoundEffect::CubeFall: return "CubeFall";
    case SoundEffect::LevelComplete: return "LevelComplete";
    case SoundEffect::StarPop: return "StarPop";
    }
    return "";
}

std::optional<SoundEffect> FindSoundEffect(std::string_view name) {
    // Comparing through SoundEffectName keeps each spelling in one place. The match is exact, so
    // "push" does not find Push.
    for (const SoundEffect effect : AllSoundEffects) {
        if (SoundEffectName(effect) == name) return effect;
    }
    return std::nullopt;
}

void PlaySound(SoundEffect effect) { Engine::Audio::Play(SoundEffectIndex(effect)); }

void PlaySound(std::string_view name) {
    if (const std::optional<SoundEffect> effect = FindSoundEffect(name)) {
        PlaySound(*effect);
    } else {
        Engine::Log::Warning("Unknown sound effect \"" + std::string(name) + "\"");
    }
}

}  // namespace Game
