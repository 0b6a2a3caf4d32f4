#include "frontends/web/web_audio.h"

#include <emscripten.h>

#include <vector>

#include "game/sound_effect.h"

namespace {

// The page's side: clips by effect number, the audio context once a gesture allowed one, and the
// sources still playing, oldest first.
// The bodies of EM_JS are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, EdgefallAudioInstall, (int maxVoices), {
    var audio = {context : null, clips : [], buffers : [], voices : [], muted : false, maxVoices : maxVoices};
    Module.edgefallAudio = audio;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    function open(context) {
        audio.context = context;
        audio.output = context.createGain();
        audio.output.connect(context.destination);
    }
    // Making a context takes tens of milliseconds on a slow phone, too long for the frame of a
    // touch: the page makes one while the game downloads (index.html), and it waits suspended
    // for the first gesture.
    try {
        if (Module.audioContext) open(Module.audioContext);
    } catch (e) {
        audio.context = null;
    }
    // A gesture lets the context run; later gestures wake it again when the browser has
    // suspended it (a phone call, a locked screen). Without the page's context one is made here.
    function unlock() {
        try {
            if (!audio.context) open(new Context());
            if (audio.context.state !== "running") audio.context.resume().catch(function() {});
        } catch (e) {
            audio.context = null;
        }
    }
    // Some phone browsers count only the end of a touch as the gesture that allows sound.
    ["pointerdown", "keydown", "touchend"].forEach(function(type) { window.addEventListener(type, unlock, true); });
});
// clang-format on

// clang-format off
EM_JS(void, EdgefallAudioAddClip, (int id, const float* samples, int count, int sampleRate), {
    var start = samples >> 2;
    var audio = Module.edgefallAudio;
    audio.clips[id] = {samples : HEAPF32.slice(start, start + count), rate : sampleRate};
    // Each clip's buffer is made ahead of its first sound, one a task, between frames.
    setTimeout(function() {
        var clip = audio.clips[id];
        if (!audio.context || audio.buffers[id] || !clip) return;
        try {
            var buffer = audio.context.createBuffer(1, clip.samples.length, clip.rate);
            buffer.getChannelData(0).set(clip.samples);
            audio.buffers[id] = buffer;
        } catch (e) {
            // Made at the first sound instead.
        }
    }, 0);
});
// clang-format on

// clang-format off
EM_JS(void, EdgefallAudioPlay, (int id), {
    var audio = Module.edgefallAudio;
    var context = audio.context;
    var clip = audio.clips[id];
    if (audio.muted || !context || context.state !== "running" || !clip) return;
    try {
        if (!audio.buffers[id]) {
            var buffer = context.createBuffer(1, clip.samples.length, clip.rate);
            buffer.getChannelData(0).set(clip.samples);
            audio.buffers[id] = buffer;
        }
        if (audio.voices.length >= audio.maxVoices) audio.voices.shift().stop();
        var source = context.createBufferSource();
        source.buffer = audio.buffers[id];
        source.connect(audio.output);
        source.onended = function() {
            var at = audio.voices.indexOf(source);
            if (at >= 0) audio.voices.splice(at, 1);
            source.disconnect();
        };
        audio.voices.push(source);
        source.start();
    } catch (e) {
        // A browser that refuses one sound must not stop the game.
    }
});
// clang-format on

// clang-format off
EM_JS(void, EdgefallAudioSetMuted, (int muted), {
    var audio = Module.edgefallAudio;
    audio.muted = muted !== 0;
    if (!audio.muted) return;
    var voices = audio.voices.splice(0);
    for (var i = 0; i < voices.length; i++) {
        try {
            voices[i].stop();
        } catch (e) {
        }
    }
});
// clang-format on

}  // namespace

namespace Web {

WebAudio::WebAudio() : made(Game::SoundEffectCount, false) {
    EdgefallAudioInstall(MaxVoices);
    renderings.reserve(Game::SoundEffectCount);
    for (const Game::SoundEffect effect : Game::AllSoundEffects) renderings.emplace_back(effect);
}

void WebAudio::Play(Engine::SoundClip clip) {
    if (clip < made.size() && !made[clip]) Finish(clip);
    EdgefallAudioPlay(static_cast<int>(clip));
}

bool WebAudio::PrepareAhead(double milliseconds) {
    const double from = emscripten_get_now();
    do {
        while (next < made.size() && made[next]) ++next;
        if (next == made.size()) return false;
        if (renderings[next].Continue(SamplesPerStep)) Finish(next);
    } while (emscripten_get_now() - from < milliseconds);
    return true;
}

void WebAudio::Finish(size_t clip) {
    const std::vector<float> samples = renderings[clip].Take();
    EdgefallAudioAddClip(static_cast<int>(clip), samples.data(), static_cast<int>(samples.size()),
                         App::SoundSynth::SampleRate);
    made[clip] = true;
}

void WebAudio::SetMuted(bool muted) { EdgefallAudioSetMuted(muted ? 1 : 0); }

}  // namespace Web
