#pragma once
// The interface templates of the playing screen, as a designer builds them once in the editor:
// the level-bar segment (a frame image with an inner fill image, both with alpha wrappers), the
// interface canvas with the UI manager, the level bar and the completion text, and the
// completion particles. Sizes are in canvas units of a 1080 x 1920 portrait reference screen.

#include <memory>

#include "engine/object_store.h"
#include "engine/scene.h"
#include "settings/chapters.h"
#include "settings/level_bar_settings.h"
#include "settings/scene_settings.h"
#include "ui/ui_manager.h"

namespace App {

// The name the level bar settings use for the segment.
inline constexpr const char* LevelBarSegmentTemplate = "LevelBarSegment";
inline constexpr const char* UiTemplate = "UI";
inline constexpr const char* LevelCompleteParticlesTemplate = "Level Complete Particles";

void AddUiTemplates(Engine::TemplateLibrary& library, const Settings::SceneSettings& look,
                    const std::shared_ptr<const Settings::Chapters>& chapters = nullptr);

// Clones the interface and the completion particles into the scene and wires what crosses
// templates: the bar's settings, the segment template they name and the particles. A segment
// name the library does not hold is logged; the bar then shows no segments. Expects the
// templates of AddUiTemplates in the library.
UI::UIManager& PlaceUi(Engine::Scene& scene, const Engine::TemplateLibrary& library,
                       std::shared_ptr<const Settings::LevelBarSettings> barSettings);

}  // namespace App
