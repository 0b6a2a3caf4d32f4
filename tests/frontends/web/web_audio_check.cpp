// The web sound backend under Node, with a stand-in for the page's Web Audio: nothing sounds
// before the first gesture, the page plays exactly the synthesised samples, muting stops what
// plays, a ninth sound stops the oldest, a suspended context wakes at the next gesture, and a
// context that the page made while loading is the one the first gesture wakes, and the effects
// made ahead between frames are the same samples. (The
// M key is one of the game's keys, App::KeyCommands.) Built with em++ by run_web_audio_check.sh;
// failures are printed and counted.

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "app/sound_synth.h"
#include "engine/audio.h"
#include "engine/prefs_store.h"
#include "frontends/web/web_audio.h"
#include "game/sound_effect.h"
#include "game/sound_setting.h"

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::printf("FAILED: %s\n", what);
        ++failures;
    }
}

// The bodies of EM_JS are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, Fire, (const char* type), { window.fire(UTF8ToString(type)); });
EM_JS(int, Contexts, (), { return window.contexts.length; });
EM_JS(void, SuspendContext, (), { window.contexts[0].state = "suspended"; });
// What the page does while the game downloads: a context made outside a gesture starts suspended.
EM_JS(void, PageMakesContext, (), {
    Module.audioContext = new window.AudioContext();
    Module.audioContext.state = "suspended";
});
EM_JS(int, PageContextRuns, (), { return Module.audioContext.state === "running" ? 1 : 0; });
EM_JS(int, Started, (), { return window.sources.filter(function(s) { return s.started; }).length; });
EM_JS(int, Playing, (), { return window.sources.filter(function(s) { return s.started && !s.stopped; }).length; });
EM_JS(int, FirstStopped, (), { return window.sources[0].stopped ? 1 : 0; });
EM_JS(void, EndLast, (), {
    var source = window.sources[window.sources.length - 1];
    source.stopped = true;
    source.onended();
});
// clang-format on
// Copies the samples of the last started source into out, and returns how many it holds.
// clang-format off
EM_JS(int, LastSamples, (float* out, int capacity), {
    var data = window.sources[window.sources.length - 1].buffer.getChannelData(0);
    if (data.length <= capacity) HEAPF32.set(data, out >> 2);
    return data.length;
});
// clang-format on

void NothingSoundsBeforeTheFirstGesture() {
    Game::PlaySound(Game::SoundEffect::Push);
    Check(Contexts() == 0, "no audio context before a gesture");
    Check(Started() == 0, "no sound before a gesture");
    Fire("pointerdown");
    Check(Contexts() == 1, "the first pointerdown makes the context");
    Check(Started() == 0, "a request from before the gesture is not played late");
    Fire("keydown");
    Check(Contexts() == 1, "later gestures reuse the context");
}

void ThePagePlaysTheSynthesisedSamples() {
    for (const Game::SoundEffect effect : Game::AllSoundEffects) {
        const int before = Started();
        Game::PlaySound(effect);
        Check(Started() == before + 1, "a request starts one source");
        const std::vector<float> expected = App::SoundSynth::Render(effect);
        std::vector<float> played(expected.size());
        const int n = LastSamples(played.data(), static_cast<int>(played.size()));
        Check(n == static_cast<int>(expected.size()) && played == expected, "the very samples of the desktop");
    }
}

void MutingStopsWhatPlaysAndDropsRequests() {
    Check(Playing() > 0, "sounds are playing");
    Engine::Audio::SetMuted(true);
    Check(Playing() == 0, "muting stops every sound");
    const int started = Started();
    Game::PlaySound(Game::SoundEffect::CubeFall);
    Game::PlaySound(Game::SoundEffect::Push);
    Check(Started() == started, "nothing starts while muted");
    Engine::Audio::SetMuted(false);
    Game::PlaySound(Game::SoundEffect::Push);
    Check(Started() == started + 1, "sound comes back");
    EndLast();
    Check(Playing() == 0, "an ended sound leaves the voices");
}

void ANinthSoundStopsTheOldest() {
    const int first = Started();
    for (int i = 0; i <= Web::WebAudio::MaxVoices; ++i) Game::PlaySound(Game::SoundEffect::SlideStart);
    Check(Started() == first + Web::WebAudio::MaxVoices + 1, "every request starts");
    Check(Playing() == Web::WebAudio::MaxVoices, "at most eight sound at once");
}

void ASuspendedContextIsWokenByTheNextGesture() {
    SuspendContext();
    const int started = Started();
    Game::PlaySound(Game::SoundEffect::Push);
    Check(Started() == started, "a suspended context plays nothing");
    Fire("touchend");
    Game::PlaySound(Game::SoundEffect::Push);
    Check(Started() == started + 1, "the next gesture wakes it");
}

// A second backend, as a new page would have, on the context its page made while loading.
void AContextThePageMadeWaitsForTheFirstGesture() {
    Engine::Audio::SetBackend(nullptr);
    PageMakesContext();
    const int contexts = Contexts();
    Engine::Audio::SetBackend(std::make_unique<Web::WebAudio>());
    const int started = Started();
    Game::PlaySound(Game::SoundEffect::Push);
    Check(Started() == started, "the page's suspended context plays nothing before a gesture");
    Fire("pointerdown");
    Check(Contexts() == contexts, "the gesture makes no context of its own");
    Check(PageContextRuns() == 1, "the gesture wakes the page's context");
    Game::PlaySound(Game::SoundEffect::Push);
    Check(Started() == started + 1, "then it plays");
}

// The effects made ahead between frames, a slice at a time, are the very samples too.
void TheSoundsMadeAheadAreTheSameSamples() {
    auto audio = std::make_unique<Web::WebAudio>();
    Web::WebAudio& ahead = *audio;
    Engine::Audio::SetBackend(std::move(audio));
    int steps = 0;
    while (ahead.PrepareAhead(0) && steps < 1000) ++steps;
    Check(steps > static_cast<int>(Game::SoundEffectCount), "made over several steps, not at once");
    Check(!ahead.PrepareAhead(0), "nothing left once every effect is made");
    Fire("pointerdown");
    for (const Game::SoundEffect effect : Game::AllSoundEffects) {
        Game::PlaySound(effect);
        const std::vector<float> expected = App::SoundSynth::Render(effect);
        std::vector<float> played(expected.size());
        const int n = LastSamples(played.data(), static_cast<int>(played.size()));
        Check(n == static_cast<int>(expected.size()) && played == expected, "made ahead, the same samples");
    }
}

}  // namespace

int main() {
    Engine::Audio::SetBackend(std::make_unique<Web::WebAudio>());
    NothingSoundsBeforeTheFirstGesture();
    ThePagePlaysTheSynthesisedSamples();
    MutingStopsWhatPlaysAndDropsRequests();
    ANinthSoundStopsTheOldest();
    ASuspendedContextIsWokenByTheNextGesture();
    AContextThePageMadeWaitsForTheFirstGesture();
    TheSoundsMadeAheadAreTheSameSamples();
    Engine::Audio::SetBackend(nullptr);
    if (failures == 0) std::printf("web audio: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
