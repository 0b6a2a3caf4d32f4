#pragma once
// Remembers when the application went to the background and, at the next start, how long it was
// away. The close time is kept in the persistent store under "ApplicationCloseTime" in the
// invariant form (05/12/2023 14:03:27, UTC) and flushed to disk at every pause.

#include <optional>

#include "engine/clock.h"
#include "engine/component.h"

namespace Utilities {

class OfflineTimeTracker final : public Engine::Cloneable<OfflineTimeTracker> {
public:
    EDGEFALL_COMPONENT_KIND(OfflineTimeTracker, Engine::Component);

    static constexpr const char* CloseTimeKey = "ApplicationCloseTime";

    float ApplicationOfflineTimeHours() const { return applicationOfflineTimeHours; }
    float ApplicationOfflineTimeSeconds() const { return applicationOfflineTimeSeconds; }

    // Works out the time away, once per start.
    void Awake() override;
    // On pause, stores the current time as the close time; a resume changes nothing.
    void OnApplicationPause(bool paused) override;

private:
    // The stored close time; the current time when there is none, when it cannot be read, or
    // when it lies in the future (the clock was set back), so that no time away is counted.
    Engine::UtcTime ApplicationCloseTime() const;
    void SetApplicationCloseTime(Engine::UtcTime time);

    float applicationOfflineTimeHours = 0;
    float applicationOfflineTimeSeconds = 0;
};

}  // namespace Utilities
