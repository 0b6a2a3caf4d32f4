/*
 * The audio holder's mute state is the live value: Load fills it from the store, On reads it back
 * inverted, and SetOn changes it and the store together, so Toggle needs just those two.
 */
#include "game/sound_setting.h"

#include <cstdint>
#include <string>
#include <variant>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/prefs_store.h"

namespace Game {

void SoundSetting::Load() {
    const Engine::PrefsStore& store = Engine::PrefsStore::Current();
    bool muted = false;
    if (store.HasKey(MutedKey)) {
        const Engine::PrefsStore::Value& value = store.Values().at(MutedKey);
        // get_if gives null when the variant holds another type, so a wrongly typed setting ends
        // in the warning below instead of an exception.
        const int32_t* flag = std::get_if<int32_t>(&value);
        if (flag && (*flag == 0 || *flag == 1)) {
            muted = *flag == 1;
        } else {
            Engine::Log::Warning(std::string("Stored \"") + MutedKey + "\" is not 0 or 1; sound stays on");
        }
    }
    Engine::Audio::SetMuted(muted);
}

bool SoundSetting::On() { return !Engine::Audio::Muted(); }

void SoundSetting::SetOn(bool on) {
    Engine::Audio::SetMuted(!on);
    Engine::PrefsStore& store = Engine::PrefsStore::Current();
    store.SetInt(MutedKey, on ? 0 : 1);
    store.Save();
}

void SoundSetting::Toggle() { SetOn(!On()); }

}  // namespace Game
