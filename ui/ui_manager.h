#pragma once
// The interface of the playing screen, as the game sees it: it prepares the level bar for each
// level, forwards the level's completion to it, and plays the level-complete sequence before it
// hands control back through a callback. It owns no game state; its timings come from the UI
// settings handed to Initialize.
//
// The sequence: the particles play and the completion text appears; the text grows to full
// size in levelTextAppearTime, holds for levelCompleteTime minus twice that (at least a frame),
// and shrinks away in the same time; then the bar fades out in levelBarAppearTime; then the text
// is hidden, the bar disposed and the callback run, one right after the other. Where the text
// stands on a card, the card takes the text's part.
//
// Under reduced motion (the player's setting) the sequence plays no particles and every one of
// its times is shortened by reducedMotionTimeScale; the order of its steps stays.
//
// Decided here: a missing reference (text, bar or particles) is logged by Initialize and its
// part of the sequence is left out, and missing settings read as zeros, so that the callback,
// which starts the next level, always comes.

#include <cstdint>
#include <memory>

#include "engine/callback.h"
#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "settings/ui_settings.h"
#include "ui/level_bar.h"
#include "utilities/particles_container.h"

namespace UI {

class UIManager final : public Engine::Cloneable<UIManager> {
public:
    EDGEFALL_COMPONENT_KIND(UIManager, Engine::Component);

    // Expected to start inactive and at scale 0; the sequence leaves it so.
    Engine::Ref<Engine::Text> levelCompleteText;
    // The card the completion text stands on, with the text inside it; when set, the card is what
    // appears, grows, holds, shrinks and is hidden, and the text simply stays shown inside it.
    Engine::Ref<Engine::RectTransform> levelCompleteCard;
    Engine::Ref<UI::LevelBar> levelBar;
    Engine::Ref<Utilities::ParticlesContainer> levelCompleteParticles;
    // 0 to 1: the share of each completion time that reduced motion keeps.
    float reducedMotionTimeScale = 0.4f;

    // Before every level: a one-level pack on the bar, faded in with its fill reset.
    void Initialize(int32_t currentLevel, std::shared_ptr<const Settings::UISettings> uiSettings);
    void LevelStart();
    // completion: the share of the level's cubes that have fallen, 0 to 1.
    void UpdateLevelCompletion(float completion);
    // callback may be empty.
    void LevelComplete(Engine::Callback<void()> callback);
    bool ReducedMotion() const { return reducedMotion; }
    void SetReducedMotion(bool value) { reducedMotion = value; }

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    const Settings::UISettings& Timings() const;

    std::shared_ptr<const Settings::UISettings> uiSettings;
    bool reducedMotion = false;
};

}  // namespace UI
