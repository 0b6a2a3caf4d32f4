#include "frontends/desktop/sdl_audio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "engine/log.h"

namespace Desktop {
namespace {

void NoSound(const char* reason) {
    Engine::Log::Info(std::string("No sound: the audio device could not be opened (") + reason + ")");
}

// The sound library under SDL prints its own error lines straight to the standard error while it
// probes for a device, eight of them on a machine with no sound card. Playing without sound is
// normal there, and NoSound says so once, so those lines are held back while the device opens.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
        if (devNull >= 0) close(devNull);
    }
    ~QuietStandardError() {
        if (saved < 0) return;
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved = -1;
};

}  // namespace

SdlAudio::SdlAudio(Engine::SoundBank sounds) : sampleRate(sounds.sampleRate), mixer(std::move(sounds.clips)) {}

std::unique_ptr<SdlAudio> SdlAudio::Open(Engine::SoundBank sounds) {
    std::optional<QuietStandardError> quiet(std::in_place);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        quiet.reset();
        NoSound(SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio(std::move(sounds)));
    SDL_AudioSpec wanted{};
    wanted.freq = audio->sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    // About 10 ms a buffer: a knock must land with the push that made it.
    wanted.samples = 512;
    wanted.callback = Fill;
    wanted.userdata = audio.get();
    // No changes allowed: SDL converts our mono float to whatever the device takes.
    SDL_AudioSpec obtained{};
    audio->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    quiet.reset();
    if (audio->device == 0) {
        NoSound(SDL_GetError());
        return nullptr;  // the destructor gives the audio subsystem back
    }
    SDL_PauseAudioDevice(audio->device, 0);
    return audio;
}

SdlAudio::~SdlAudio() {
    if (device != 0) SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Play(Engine::SoundClip clip) {
    SDL_LockAudioDevice(device);
    mixer.Start(clip);
    SDL_UnlockAudioDevice(device);
}

void SdlAudio::SetMuted(bool muted) {
    SDL_LockAudioDevice(device);
    mixer.SetMuted(muted);
    SDL_UnlockAudioDevice(device);
}

void SDLCALL SdlAudio::Fill(void* self, Uint8* stream, int length) {
    // SDL holds the device's lock while it calls us.
    auto* samples = reinterpret_cast<float*>(stream);
    static_cast<SdlAudio*>(self)->mixer.Mix(std::span<float>(samples, static_cast<size_t>(length) / sizeof(float)));
}

}  // namespace Desktop
