/*
 * Forwards sound requests to one owned backend, which is null until SetBackend installs one. The
 * mute flag is kept beside it, not in it, so it outlasts a change of backend.
 */
#include "engine/audio.h"

namespace Engine {
namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    bool muted = false;
};

AudioState& CurrentAudio() {
    static AudioState state;
    return state;
}

}  // namespace

void Audio::Play(SoundClip clip) {
    AudioState& state = CurrentAudio();
    if (state.muted || !state.backend) return;
    state.backend->Play(clip);
}

bool Audio::Muted() { return CurrentAudio().muted; }

void Audio::SetMuted(bool muted) {
    AudioState& state = CurrentAudio();
    state.muted = muted;
    if (state.backend) state.backend->SetMuted(muted);
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    AudioState& state = CurrentAudio();
    // Destroys the previous backend, so a pointer got earlier from Backend() must not be used
    // afterwards.
    state.backend = std::move(backend);
    if (state.backend) state.backend->SetMuted(state.muted);
}

AudioBackend* Audio::Backend() { return CurrentAudio().backend.get(); }

}  // namespace Engine
