/*
 * Turns the end of a level into a chain of small steps that run one after another, and passes the
 * level's progress on to the bar. A step that returns a routine handle is waited on; the others do
 * their work at once. References are checked at the moment of use, so an object that is unset or
 * gone by then is skipped and the chain still reaches the callback.
 */
#include "ui/ui_manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "utilities/alpha_animation/color_animation.h"
#include "utilities/chain_coroutine.h"
#include "utilities/coroutine_utils.h"
#include "utilities/transform_utils.h"

namespace UI {

namespace {

constexpr const char* kManagerPrefix = "UI Manager: ";

void ReportMissing(bool missing, const char* field) {
    if (missing)
        Engine::Log::Error(std::string(kManagerPrefix) + field +
                           " is not set; its part of the level-complete sequence is left out.");
}

// For a missing component the handle is empty, so the step has nothing to wait for.
Engine::RoutineHandle Scale(Engine::Component* shown, float scale, float time) {
    if (shown) return Utilities::TransformUtils::MoveScale(*shown, scale, time, {});
    return {};
}

void SetActive(Engine::Component* shown, bool active) {
    if (shown) shown->GetSceneObject().SetActive(active);
}

}  // namespace

const Settings::UISettings& UIManager::Timings() const {
    // A function-local static outlives every caller, so the returned reference stays valid even
    // when no settings were given.
    static const Settings::UISettings zeros;
    return uiSettings ? *uiSettings : zeros;
}

void UIManager::Initialize(int32_t currentLevel, std::shared_ptr<const Settings::UISettings> settings) {
    if (!settings) Engine::Log::Error(std::string(kManagerPrefix) + "no UI settings are given; every time reads as 0.");
    uiSettings = std::move(settings);
    // The card is not reported, because it is optional: without it LevelComplete animates the text
    // itself.
    ReportMissing(!levelCompleteText, "levelCompleteText");
    ReportMissing(!levelBar, "levelBar");
    ReportMissing(!levelCompleteParticles, "levelCompleteParticles");
    if (LevelBar* bar = levelBar.Get()) {
        bar->Initialize(currentLevel, 1, 0);
        bar->PackStart();
    }
}

void UIManager::LevelStart() {
    if (LevelBar* bar = levelBar.Get()) bar->LevelStart(0);
}

void UIManager::UpdateLevelCompletion(float completion) {
    if (LevelBar* bar = levelBar.Get()) bar->SetLevelCompletion(completion);
}

void UIManager::LevelComplete(Engine::Callback<void()> callback) {
    const Settings::UISettings& s = Timings();
    // The clamp keeps a factor set outside 0 to 1 from lengthening the sequence or turning its
    // times negative.
    const float scale = reducedMotion ? std::clamp(reducedMotionTimeScale, 0.0f, 1.0f) : 1.0f;
    const float grow = s.LevelTextAppearTime() * scale;
    // With an appear time of 0.5 and a complete time of 2 the hold is 1; reduced motion at 0.4
    // makes it 0.4. A complete time of 0.8 gives -0.2.
    const float hold = (s.LevelCompleteTime() - 2 * s.LevelTextAppearTime()) * scale;
    const float fade = s.LevelBarAppearTime() * scale;
    // What appears: the card with the text on it, or the text alone.
    const Engine::Ref<Engine::Component> shown = levelCompleteCard
                                                     ? Engine::Ref<Engine::Component>(levelCompleteCard.Get())
                                                     : Engine::Ref<Engine::Component>(levelCompleteText.Get());
    // The steps can run after this call has returned, so they capture Refs and computed times by
    // value, not this or a raw pointer.
    const Engine::Ref<LevelBar> bar = levelBar;

    Utilities::ParticlesContainer* particles = levelCompleteParticles.Get();
    if (particles && !reducedMotion) particles->Play(true);
    SetActive(shown.Get(), true);

    const auto sequence = Utilities::ChainCoroutine::Create();
    sequence->Add([shown, grow] { return Scale(shown.Get(), 1, grow); });
    // A hold of zero or less still lasts a frame.
    sequence->Add([hold] { return Utilities::CoroutineUtils::Delay(hold); });
    sequence->Add([shown, grow] { return Scale(shown.Get(), 0, grow); });
    // The last argument, true, is animateChildren: the parts below the bar fade with it, and
    // nothing is destroyed. The return type is spelled out because an empty brace gives the
    // compiler none to deduce.
    sequence->Add([bar, fade]() -> Engine::RoutineHandle {
        LevelBar* b = bar.Get();
        if (!b) return {};
        return Utilities::AlphaAnimation::ColorAnimation::AnimateAlpha(*b, 0, fade, true);
    });
    sequence->Add([shown] { SetActive(shown.Get(), false); });
    sequence->Add([bar] {
        if (LevelBar* b = bar.Get()) b->Dispose();
    });
    // Last in the chain, so that a callback that starts the next level finds the text already
    // hidden and the bar already disposed.
    sequence->Add([callback = std::move(callback)] {
        if (callback) callback();
    });
    sequence->Start();
}

// Covers the four Ref fields of the class; a new Ref field needs its own line here.
void UIManager::RemapReferences(const Engine::CloneMap& map) {
    levelCompleteText = map.Remap(levelCompleteText);
    levelCompleteCard = map.Remap(levelCompleteCard);
    levelBar = map.Remap(levelBar);
    levelCompleteParticles = map.Remap(levelCompleteParticles);
}

}  // namespace UI
