#include "engine/platform.h"

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/clipboard.h"
#include "engine/clock.h"
#include "engine/event_analytics.h"
#include "engine/haptics.h"
#include "engine/play_data.h"
#include "engine/prefs_store.h"
#include "engine/progression_analytics.h"
#include "engine/render_settings.h"
#include "engine/screen.h"

namespace Engine {

void Platform::Reset() {
    // The sound device closes first, while everything it might log through is still in place.
    Audio::SetBackend(nullptr);
    Audio::SetMuted(false);
    Haptics::SetBackend(nullptr);
    Clipboard::SetBackend({});
    EventAnalytics::SetCurrent(nullptr);
    ProgressionAnalytics::SetCurrent(nullptr);
    // After the services that report to it; its outbox sends what it can as it closes.
    PlayData::SetCurrent(nullptr);
    PrefsStore::SetCurrent(nullptr);
    Clock::SetCurrent(nullptr);
    Screen::Reset();
    Application::Reset();
    RenderSettings::Reset();
}

}  // namespace Engine
