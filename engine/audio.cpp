#include "engine/audio.h"

#include <string>
#include <variant>

#include "engine/log.h"
#include "engine/prefs_store.h"

namespace Engine {
namespace {

struct State {
    std::unique_ptr<AudioBackend> backend;
    bool muted = false;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

void Audio::Play(SoundEffect effect) {
    State& state = Current();
    if (state.muted || !state.backend) return;
    state.backend->Play(effect);
}

void Audio::Play(std::string_view name) {
    if (const std::optional<SoundEffect> effect = FindSoundEffect(name)) {
        Play(*effect);
    } else {
        Log::Warning("Unknown sound effect \"" + std::string(name) + "\"");
    }
}

bool Audio::Muted() { return Current().muted; }

void Audio::SetMuted(bool muted) {
    State& state = Current();
    state.muted = muted;
    if (state.backend) state.backend->SetMuted(muted);
    PrefsStore& store = PrefsStore::Current();
    store.SetInt(MutedKey, muted ? 1 : 0);
    store.Save();
}

void Audio::LoadMuted() {
    State& state = Current();
    const PrefsStore& store = PrefsStore::Current();
    bool muted = false;
    if (store.HasKey(MutedKey)) {
        const PrefsStore::Value& value = store.Values().at(MutedKey);
        const int32_t* flag = std::get_if<int32_t>(&value);
        if (flag && (*flag == 0 || *flag == 1)) {
            muted = *flag == 1;
        } else {
            Log::Warning(std::string("Stored \"") + MutedKey + "\" is not 0 or 1; sound stays on");
        }
    }
    state.muted = muted;
    if (state.backend) state.backend->SetMuted(muted);
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    State& state = Current();
    state.backend = std::move(backend);
    if (state.backend) state.backend->SetMuted(state.muted);
}

AudioBackend* Audio::Backend() { return Current().backend.get(); }

}  // namespace Engine
