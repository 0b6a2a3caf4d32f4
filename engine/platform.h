#pragma once
// The process-wide services a frontend installs or the game changes as it runs: input, screen,
// application requests, render switches, the store, both analytics services, the sound backend
// and its mute flag, the vibration hook and the clock. Reset puts every one back as the process
// started, so a frontend's shutdown and each test begin from the same place.

namespace Engine {

class Platform {
public:
    // An in-memory store, analytics that record nothing, no sound backend with sound on, no
    // vibration, the system clock, the default screen, no pointer.
    static void Reset();
};

}  // namespace Engine
