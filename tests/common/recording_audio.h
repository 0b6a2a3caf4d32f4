#pragma once
// An audio backend that records every effect it is asked to play, installed for the life of the
// object with sound on; afterwards no backend is installed and sound is on again.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"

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

    const std::vector<Engine::SoundEffect>& Played() const { return played; }
    // The played effects by name, which read well in test messages.
    std::vector<std::string> PlayedNames() const {
        std::vector<std::string> names;
        for (const Engine::SoundEffect effect : played) names.emplace_back(Engine::SoundEffectName(effect));
        return names;
    }
    // What the backend was last told about muting.
    bool BackendMuted() const { return backendMuted; }
    void Clear() { played.clear(); }

private:
    // Only a test that muted writes the setting back to the store.
    static void Unmute() {
        if (Engine::Audio::Muted()) Engine::Audio::SetMuted(false);
    }

    class Recorder final : public Engine::AudioBackend {
    public:
        explicit Recorder(RecordingAudio& owner) : owner(owner) {}
        void Play(Engine::SoundEffect effect) override { owner.played.push_back(effect); }
        void SetMuted(bool muted) override { owner.backendMuted = muted; }

    private:
        RecordingAudio& owner;
    };

    std::vector<Engine::SoundEffect> played;
    bool backendMuted = false;
};

}  // namespace Testing
