#pragma once
// The global routine host: a hidden component that lives for the whole run. Most routines of the
// game (tweens, chains, delayed pool returns) run on it rather than on the objects they move, so
// that deactivating a moved object does not cut its routine short.

#include "engine/component.h"

namespace Utilities {

class CoroutineHandler final : public Engine::Component {
public:
    EDGEFALL_COMPONENT_KIND(CoroutineHandler, Engine::Component);

    static constexpr const char* kObjectName = "Coroutine Handler";

    // Names its object, hides it from the hierarchy and keeps it across scene loads; a handler
    // placed in a scene by a designer does the same when the scene loads.
    void Awake() override;
};

}  // namespace Utilities
