#pragma once
// Sound on the desktop: an SDL audio device fed by the engine's mixer from SDL's audio thread.
// Without a device (no sound card, a build machine) the game plays silently. While it is open,
// the M key calls what it was given (the game's sound toggle).

#include <functional>
#include <memory>

#include <SDL.h>

#include "engine/audio_backend.h"
#include "engine/audio_mixer.h"

namespace Desktop {

class SdlAudio final : public Engine::AudioBackend {
public:
    // Null, with one information line in the log, when no audio device can be opened.
    static std::unique_ptr<SdlAudio> Open(Engine::SoundBank sounds, std::function<void()> muteKey);
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    void Play(Engine::SoundClip clip) override;
    void SetMuted(bool muted) override;

private:
    SdlAudio(Engine::SoundBank sounds, std::function<void()> muteKey);
    static void SDLCALL Fill(void* self, Uint8* stream, int length);
    static int SDLCALL Watch(void* self, SDL_Event* event);

    int sampleRate;
    Engine::AudioMixer mixer;
    std::function<void()> muteKey;
    SDL_AudioDeviceID device = 0;
};

}  // namespace Desktop
