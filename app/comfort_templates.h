#pragma once
// The interface templates of the player's comforts, built into the UI template: the round
// restart, undo and settings buttons at the top corners under the level bar, the stakes (swipes
// so far and par) and the best result under the bar, the result line under the completion text, and the settings panel
// over everything else (it starts hidden). Sizes are in canvas units of the 1080 x 1920 reference.

#include <memory>

#include "engine/object_store.h"
#include "engine/rect_transform.h"
#include "engine/scene_object.h"
#include "engine/sprite.h"
#include "settings/chapters.h"
#include "settings/scene_settings.h"

namespace App {

// The result line's font under the completion text, the smallest on the completion's card.
constexpr int32_t CompletionResultFontSize = 60;

// Over the board while the level cannot be completed any more: a veil that dims it and a card
// that says so and points to the two buttons that help; neither catches the pointer. Added as
// uiRoot's next child: add it before the level bar and the controls, so that the whole top band
// stands bright over the veil and only the board dims. It starts hidden.
Engine::RectTransform& AddDeadEndSign(Engine::TemplateLibrary& library, Engine::SceneObject& uiRoot,
                                      const Settings::SceneSettings& look);

// Adds the controls (a PlayControls component on uiRoot) and the settings panel as the last
// child of uiRoot, so it is drawn, and catches the pointer, above the rest. levelCompleteText is
// the node of the completion text; the result line becomes its child. disc: the round shape of
// the level badges, which the round buttons share. deadEndSign: the sign that PlayControls shows
// at a dead end. The level map heads its levels with the
// chapters' names (none without chapters).
void AddComfortTemplates(Engine::TemplateLibrary& library, Engine::SceneObject& uiRoot,
                         Engine::SceneObject& levelCompleteText, Engine::RectTransform& deadEndSign,
                         const Settings::SceneSettings& look, const std::shared_ptr<const Settings::Chapters>& chapters,
                         std::shared_ptr<const Engine::Sprite> disc);

}  // namespace App
