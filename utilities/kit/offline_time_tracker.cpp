/*
 * Measures the time between the last stored pause and this start. Awake reads the stored time and
 * fills both offline fields, which later pauses leave unchanged. Each pause overwrites the stored
 * time for the next start to read.
 */
#include "utilities/kit/offline_time_tracker.h"

#include <chrono>
#include <string>

#include "engine/log.h"
#include "engine/prefs_store.h"
#include "utilities/kit/invariant_date_time.h"

namespace Utilities {

void OfflineTimeTracker::Awake() {
    const Engine::UtcTime now = Engine::Clock::Current().UtcNow();
    const Engine::UtcTime close = ApplicationCloseTime();
    // Seconds as a float: 7200 s gives 2 hours below. Beyond 16,777,216 s, about 194 days, a float
    // can no longer hold every whole second.
    applicationOfflineTimeSeconds = std::chrono::duration<float>(now - close).count();
    applicationOfflineTimeHours = applicationOfflineTimeSeconds / 3600;
}

void OfflineTimeTracker::OnApplicationPause(bool paused) {
    if (!paused) return;
    Engine::Log::Info("App Close");
    SetApplicationCloseTime(Engine::Clock::Current().UtcNow());
}

Engine::UtcTime OfflineTimeTracker::ApplicationCloseTime() const {
    const Engine::PrefsStore& store = Engine::PrefsStore::Current();
    if (!store.HasKey(CloseTimeKey)) {
        Engine::Log::Info("ApplicationCloseTime hasn't key");
        return Engine::Clock::Current().UtcNow();
    }
    const std::string stored = store.GetString(CloseTimeKey);
    const std::optional<Engine::UtcTime> parsed = InvariantDateTime::Parse(stored);
    if (!parsed) {
        Engine::Log::Warning("ApplicationCloseTime \"" + stored +
                             "\" is not a date and time of the form MM/dd/yyyy HH:mm:ss; no time away is counted");
        return Engine::Clock::Current().UtcNow();
    }
    Engine::Log::Info("close time (sec) = " + InvariantDateTime::Format(*parsed));
    const Engine::UtcTime now = Engine::Clock::Current().UtcNow();
    // A stored time ahead of the clock is replaced by the current time.
    return *parsed > now ? now : *parsed;
}

void OfflineTimeTracker::SetApplicationCloseTime(Engine::UtcTime time) {
    Engine::PrefsStore& store = Engine::PrefsStore::Current();
    // The text form stops at whole seconds, so fractions are lost. Save must follow SetString to
    // flush the new value.
    store.SetString(CloseTimeKey, InvariantDateTime::Format(time));
    store.Save();
}

}  // namespace Utilities
