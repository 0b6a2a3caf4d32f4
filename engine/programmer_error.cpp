/*
 * Logs before aborting, since std::abort runs no destructors and never returns here.
 */
#include "engine/programmer_error.h"

#include <cstdlib>
#include <string>

#include "engine/log.h"

namespace Engine {

void AbortOnProgrammerError(std::string_view what) {
    Log::Error("programmer error: " + std::string(what));
    std::abort();
}

}  // namespace Engine
