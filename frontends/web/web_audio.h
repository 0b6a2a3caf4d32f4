#pragma once
// Sound in the browser: the effects' samples, synthesised here as on the desktop, are handed to
// the page once, which plays them through the Web Audio API. Browsers allow sound only after the
// player has touched the page, so the page's audio context is made (or woken) on the first
// pointerdown or keydown; requests before that are dropped, never queued for later. The M key
// mutes and unmutes through the game's keys (App::KeyCommandOf) and the player's commands.
//
// The effects are synthesised after the game's first frame, as many slices at each PrepareAhead
// as its time allows, in the order the first level needs them: made all at once they would hold
// the first frame back by a tenth of a second on a slow phone. One asked for before it is made is finished on the spot.

#include <cstddef>
#include <vector>

#include "app/sound_synth.h"
#include "engine/audio_backend.h"

namespace Web {

class WebAudio final : public Engine::AudioBackend {
public:
    // At most this many effects sound at once; a further one stops the oldest.
    static constexpr int MaxVoices = 8;

    // Samples synthesised in one slice: a millisecond or two on a slow phone.
    static constexpr size_t SamplesPerStep = 1024;

    WebAudio();
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    void Play(Engine::SoundClip clip) override;
    void SetMuted(bool muted) override;
    // Synthesises slices of the effects not made yet for about `milliseconds`; false once every
    // one is made.
    bool PrepareAhead(double milliseconds);

private:
    void Finish(size_t clip);

    // By clip: each effect as far as it is rendered, and whether the page has it.
    std::vector<App::SoundSynth::Rendering> renderings;
    std::vector<bool> made;
    size_t next = 0;
};

}  // namespace Web
