#pragma once
// An audio backend that records every game sound effect it is asked to play, installed for the
// life of the object with sound on; afterwards no backend is installed and sound is on again.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "game/sound_effect.h"

namespace Testing {

class RecordingAudio {
public:
    RecordingAudio() {
        Engine::Audio::SetBackend(std::make_unique<Recorder>(*this));
        Unmute();
    }
    ~RecordingAudio() {
        Engine::Audio::SetBackend(nullptr);
        Unmute();
    }
    RecordingAudio(const RecordingAudio&) = delete;
    RecordingAudio& operator=(const RecordingAudio&) = delete;

    const std::vector<Game::SoundEffect>& Played() const { return played; }
    // The played effects by name, which read well in test messages.
    std::vector<std::string> PlayedNames() const {
        std::vector<std::string> names;
        for (const Game::SoundEffect effect : played) names.emplace_back(Game::SoundEffectName(effect));
        return names;
    }
    // What the backend was last told about muting.
    bool BackendMuted() const { return backendMuted; }
    void Clear() { played.clear(); }

private:
    static void Unmute() { Engine::Audio::SetMuted(false); }

    class Recorder final : public Engine::AudioBackend {
    public:
        explicit Recorder(RecordingAudio& owner) : owner(owner) {}
        void Play(Engine::SoundClip clip) override { owner.played.push_back(static_cast<Game::SoundEffect>(clip)); }
        void SetMuted(bool muted) override { owner.backendMuted = muted; }

    private:
        RecordingAudio& owner;
    };

    std::vector<Game::SoundEffect> played;
    bool backendMuted = false;
};

}  // namespace Testing
