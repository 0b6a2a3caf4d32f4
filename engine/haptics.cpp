/*
 * Forwards vibration requests to one process-wide callback, which stays empty until SetBackend
 * fills it.
 */
#include "engine/haptics.h"

#include <utility>

namespace Engine {
namespace {

Haptics::Backend& CurrentBackend() {
    static Haptics::Backend backend;
    return backend;
}

}  // namespace

void Haptics::Vibrate(int32_t milliseconds) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (milliseconds <= 0 || !CurrentBackend()) return;
    CurrentBackend()(milliseconds);
}

bool Haptics::Available() { return static_cast<bool>(CurrentBackend()); }

void Haptics::SetBackend(Backend backend) { CurrentBackend() = std::move(backend); }

}  // namespace Engine
