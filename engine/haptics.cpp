#include "engine/haptics.h"

#include <utility>

namespace Engine {
namespace {

Haptics::Backend& Current() {
    static Haptics::Backend backend;
    return backend;
}

}  // namespace

void Haptics::Vibrate(int32_t milliseconds) {
    if (milliseconds <= 0 || !Current()) return;
    Current()(milliseconds);
}

bool Haptics::Available() { return static_cast<bool>(Current()); }

void Haptics::SetBackend(Backend backend) { Current() = std::move(backend); }

}  // namespace Engine
