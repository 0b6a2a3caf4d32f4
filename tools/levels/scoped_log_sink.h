#pragma once
// Sends the engine's log somewhere else for as long as it lives, then puts the previous sink
// back. The command line uses it to show the loaders' messages on its own error stream, and to
// keep loads it does on the side quiet.

#include <utility>

#include "engine/log.h"

namespace Tools {

class ScopedLogSink {
public:
    explicit ScopedLogSink(Engine::Log::Sink sink) : previous(Engine::Log::SetSink(std::move(sink))) {}
    ~ScopedLogSink() { Engine::Log::SetSink(std::move(previous)); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    Engine::Log::Sink previous;
};

}  // namespace Tools
