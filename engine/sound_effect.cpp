/*
 * Maps sound effects to names with a switch, and names back to effects by trying each listed
 * effect against that same switch.
 */
#include "engine/sound_effect.h"

namespace Engine {

std::string_view SoundEffectName(SoundEffect effect) {
    switch (effect) {
    case SoundEffect::SlideStart: return "SlideStart";
    case SoundEffect::Push: return "Push";
    case SoundEffect::CubeFall: return "CubeFall";
    case SoundEffect::LevelComplete: return "LevelComplete";
    case SoundEffect::StarPop: return "StarPop";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

std::optional<SoundEffect> FindSoundEffect(std::string_view name) {
    for (const SoundEffect effect : AllSoundEffects) {
        if (SoundEffectName(effect) == name) return effect;
    }
    return std::nullopt;
}

}  // namespace Engine
