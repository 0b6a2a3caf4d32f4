#pragma once
// Sound on the desktop: an SDL audio device fed by the engine's mixer from SDL's audio thread.
// Without a device (no sound card, a build machine) the game plays silently.

#include <memory>

#include <SDL.h>

#include "engine/audio_backend.h"
#include "engine/audio_mixer.h"

namespace Desktop {

class SdlAudio final : public Engine::AudioBackend {
public:
    // Null, with one information line in the log, when no audio device can be opened.
    static std::unique_ptr<SdlAudio> Open(Engine::SoundBank sounds);
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    void Play(Engine::SoundClip clip) override;
    void SetMuted(bool muted) override;

private:
    explicit SdlAudio(Engine::SoundBank sounds);
    static void SDLCALL Fill(void* self, Uint8* stream, int length);

    int sampleRate;
    Engine::AudioMixer mixer;
    SDL_AudioDeviceID device = 0;
};

}  // namespace Desktop
