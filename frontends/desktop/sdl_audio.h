#pragma once
// Sound on the desktop: an SDL audio device fed by the engine's mixer from SDL's audio thread.
// Without a device (no sound card, a build machine) the game plays silently. While it is open,
// the M key mutes and unmutes.

#include <memory>

#include <SDL.h>

#include "engine/audio_backend.h"
#include "engine/audio_mixer.h"

namespace Desktop {

class SdlAudio final : public Engine::AudioBackend {
public:
    // Null, with one information line in the log, when no audio device can be opened.
    static std::unique_ptr<SdlAudio> Open();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    void Play(Engine::SoundEffect effect) override;
    void SetMuted(bool muted) override;

private:
    SdlAudio();
    static void SDLCALL Fill(void* self, Uint8* stream, int length);
    static int SDLCALL Watch(void* self, SDL_Event* event);

    Engine::AudioMixer mixer;
    SDL_AudioDeviceID device = 0;
};

}  // namespace Desktop
