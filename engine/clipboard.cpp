/*
 * Passes copy and paste requests to one process-wide backend, which counts as available only when
 * it has both functions.
 */
#include "engine/clipboard.h"

#include <utility>

namespace Engine {
namespace {

Clipboard::Backend& CurrentBackend() {
    static Clipboard::Backend backend;
    return backend;
}

}  // namespace

bool Clipboard::Available() { return CurrentBackend().copy && CurrentBackend().paste; }

bool Clipboard::Copy(const std::string& text) { return Available() && CurrentBackend().copy(text); }

void Clipboard::Paste(Received received) {
    // Without an available backend, received is dropped uncalled.
    if (Available()) CurrentBackend().paste(std::move(received));
}

void Clipboard::SetBackend(Backend backend) { CurrentBackend() = std::move(backend); }

}  // namespace Engine
