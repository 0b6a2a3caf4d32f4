/*
 * Keeps a single running attempt and sends it out as one analytics event when it ends. Run starts
 * and completions come in from the game manager and hints from the comforts, while time and swipes
 * are polled every frame. A run start opens, continues or replaces the attempt; a completion or
 * the closing of the game ends it. It is cleared or replaced right after being reported, so no
 * attempt is reported twice.
 */
#include "game/level_result_report.h"

#include <cmath>

#include "engine/event_analytics.h"
#include "engine/time.h"

namespace Game {

void LevelResultReport::Awake() {
    const Engine::Ref<LevelResultReport> self(this);
    if (GameManager* manager = gameManager.Get()) {
        runStartedSubscription = manager->LevelRunStarted().Subscribe([self] {
            if (LevelResultReport* report = self.Get()) report->OnLevelRunStarted();
        });
        completedSubscription = manager->LevelCompleted().Subscribe([self] {
            if (LevelResultReport* report = self.Get()) report->OnLevelCompleted();
        });
    }
    if (PlayComforts* c = comforts.Get()) {
        hintSubscription = c->HintGiven().Subscribe([self](const Hint& hint) {
            // A level too large to map gives no hint, as it counts none against the stars.
            LevelResultReport* report = self.Get();
            if (report && report->attempt && hint.advice != Hint::Advice::None) ++report->attempt->hints;
        });
    }
}

// With the attempt cleared, a second call finds nothing to report, as when OnDestroy follows a
// closing game.
void LevelResultReport::GameClosing() {
    if (attempt) Report(*attempt, "abandoned");
    attempt.reset();
}

void LevelResultReport::OnDestroy() {
    GameClosing();
    if (GameManager* manager = gameManager.Get()) {
        manager->LevelRunStarted().Unsubscribe(runStartedSubscription);
        manager->LevelCompleted().Unsubscribe(completedSubscription);
    }
    if (PlayComforts* c = comforts.Get()) c->HintGiven().Unsubscribe(hintSubscription);
}

void LevelResultReport::OnLevelRunStarted() {
    const GameManager* manager = gameManager.Get();
    const int32_t level = manager->LevelNumber();
    const bool replay = manager->Replaying();
    // A restart keeps hints, undos and seconds. The swipes go back to 0 because LateUpdate reads a
    // falling count as undos: a restart after 7 swipes would otherwise add 7.
    if (attempt && attempt->level == level && attempt->replay == replay) {
        ++attempt->restarts;
        attempt->swipes = 0;
        return;
    }
    if (attempt) Report(*attempt, "abandoned");
    attempt = Attempt{level, replay, comforts ? comforts->Par() : std::nullopt};
}

void LevelResultReport::OnLevelCompleted() {
    if (!attempt) return;
    // Read once more, since LateUpdate may not have run since the last swipe.
    if (const PlayComforts* c = comforts.Get()) attempt->swipes = c->SwipesUsed();
    Report(*attempt, "finished");
    attempt.reset();
}

void LevelResultReport::Update() {
    const GameManager* manager = gameManager.Get();
    if (attempt && manager && manager->IsPlaying()) attempt->seconds += Engine::Time::DeltaTime();
}

void LevelResultReport::LateUpdate() {
    const PlayComforts* c = comforts.Get();
    if (!attempt || !c) return;
    // An undo takes the line of play back by one swipe; nothing else shortens it within a run.
    const int32_t swipes = c->SwipesUsed();
    // With 6 swipes seen last frame and 5 now, one undo is added.
    if (swipes < attempt->swipes) attempt->undos += attempt->swipes - swipes;
    attempt->swipes = swipes;
}

void LevelResultReport::Report(const Attempt& played, const char* result) {
    Engine::Otlp::Attributes fields = {
        {"level", int64_t{played.level}}, {"result", std::string(result)}, {"swipes", int64_t{played.swipes}}};
    // Without a par the field is left out, not sent as 0.
    if (played.par) fields.emplace_back("par", int64_t{*played.par});
    fields.emplace_back("hints", int64_t{played.hints});
    fields.emplace_back("undos", int64_t{played.undos});
    fields.emplace_back("restarts", int64_t{played.restarts});
    // Rounded to hundredths: 12.3456 is sent as 12.35.
    fields.emplace_back("seconds", std::round(played.seconds * 100) / 100);
    fields.emplace_back("replay", played.replay);
    Engine::EventAnalytics::Current().AddDesignEvent(EventName, fields);
}

}  // namespace Game
