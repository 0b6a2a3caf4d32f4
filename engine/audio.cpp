#include "engine/audio.h"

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

void Audio::Play(SoundClip clip) {
    State& state = Current();
    if (state.muted || !state.backend) return;
    state.backend->Play(clip);
}

bool Audio::Muted() { return Current().muted; }

void Audio::SetMuted(bool muted) {
    State& state = Current();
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
