#pragma once
// Sound in the browser: the effects' samples, synthesised here as on the desktop, are handed to
// the page once, which plays them through the Web Audio API. Browsers allow sound only after the
// player has touched the page, so the page's audio context is made (or woken) on the first
// pointerdown or keydown; requests before that are dropped, never queued for later. The M key
// mutes and unmutes through the game's keys (App::KeyCommandOf) and the player's commands.

#include "engine/audio_backend.h"

namespace Web {

class WebAudio final : public Engine::AudioBackend {
public:
    // At most this many effects sound at once; a further one stops the oldest.
    static constexpr int MaxVoices = 8;

    explicit WebAudio(const Engine::SoundBank& sounds);
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    void Play(Engine::SoundClip clip) override;
    void SetMuted(bool muted) override;
};

}  // namespace Web
