/*
 * Sound is passed on to SoundSetting, while the other two flags share one reader and one writer
 * over the current preferences store. Nothing is cached, so a malformed flag is logged again on
 * every read until it is set.
 */
#include "game/comfort_settings.h"

#include <string>
#include <variant>

#include "engine/log.h"
#include "engine/prefs_store.h"
#include "game/sound_setting.h"

namespace Game {
namespace {

bool ReadFlag(const char* key, bool fallback) {
    const auto& values = Engine::PrefsStore::Current().Values();
    const auto it = values.find(key);
    if (it == values.end()) return fallback;
    // The pointer is null when the value is stored as another type, so even a text "1" ends in the
    // warning and the fallback.
    const int32_t* flag = std::get_if<int32_t>(&it->second);
    if (flag && (*flag == 0 || *flag == 1)) return *flag == 1;
    Engine::Log::Warning(std::string("Settings: the stored \"") + key + "\" is not 0 or 1; it reads as " +
                         (fallback ? "on" : "off") + " until it is set again.");
    return fallback;
}

void WriteFlag(const char* key, bool on) {
    Engine::PrefsStore& store = Engine::PrefsStore::Current();
    store.SetInt(key, on ? 1 : 0);
    store.Save();
}

}  // namespace

bool ComfortSettings::SoundOn() { return SoundSetting::On(); }
void ComfortSettings::SetSoundOn(bool on) { SoundSetting::SetOn(on); }

bool ComfortSettings::ReducedMotion() { return ReadFlag(ReducedMotionKey, false); }
void ComfortSettings::SetReducedMotion(bool on) { WriteFlag(ReducedMotionKey, on); }

bool ComfortSettings::VibrationOn() { return ReadFlag(VibrationKey, true); }
void ComfortSettings::SetVibrationOn(bool on) { WriteFlag(VibrationKey, on); }

}  // namespace Game
