/*
 * Plays clips through a fixed array whose first voiceCount entries are the live voices. Start
 * appends a voice or takes over a busy one, and Mix adds each into the buffer and drops those that
 * finish. Voices point into clips, so that table must not change while they play.
 */
#include "engine/audio_mixer.h"

#include <algorithm>

namespace Engine {

AudioMixer::AudioMixer(Clips clips) : clips(std::move(clips)) {}

void AudioMixer::Start(SoundClip number) {
    if (muted || number >= clips.size() || clips[number].empty()) return;
    const std::vector<float>& clip = clips[number];
    Voice* voice = nullptr;
    if (voiceCount < MaxVoices) {
        voice = &voices[voiceCount++];
    } else {
        // The position counts samples already mixed, so the largest belongs to the longest-playing
        // voice: of 100, 900 and 400, the one at 900 is replaced.
        voice = &*std::max_element(voices.begin(), voices.end(),
                                   [](const Voice& a, const Voice& b) { return a.position < b.position; });
    }
    *voice = {&clip, 0};
}

void AudioMixer::SetMuted(bool value) {
    muted = value;
    if (muted) voiceCount = 0;
}

void AudioMixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (size_t v = 0; v < voiceCount;) {
        Voice& voice = voices[v];
        const std::vector<float>& clip = *voice.clip;
        // With 512 samples wanted and a 1000-sample clip at 700, n is 300 and the voice ends here.
        const size_t n = std::min(out.size(), clip.size() - voice.position);
        for (size_t i = 0; i < n; ++i) out[i] += clip[voice.position + i];
        voice.position += n;
        if (voice.position >= clip.size()) {
            // The last voice takes the finished one's place; it is mixed in on this same pass.
            voice = voices[--voiceCount];
        } else {
            ++v;
        }
    }
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace Engine
