#pragma once
// A game's sounds as a sound device takes them: mono float PCM clips at one sample rate, each
// known by its place in the list. The engine plays clips by number; what a number means is the
// game's business.

#include <cstddef>
#include <vector>

namespace Engine {

using SoundClip = size_t;

struct SoundBank {
    int sampleRate = 0;
    std::vector<std::vector<float>> clips;
};

}  // namespace Engine
