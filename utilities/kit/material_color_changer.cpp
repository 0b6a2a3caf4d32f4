/*
 * Drives a material's colour from a position that runs from 0 to 1. Awake finds the renderer,
 * OnEnable rewinds and starts the per-frame routine, and OnDisable stops it.
 */
#include "utilities/kit/material_color_changer.h"

#include <algorithm>

#include "engine/material.h"
#include "engine/scene_object.h"
#include "engine/shader_property.h"
#include "engine/time.h"
#include "utilities/coroutine_utils.h"

namespace Utilities {

namespace {
// The "_Color" property, looked up once.
int32_t ColorProperty() {
    static const int32_t color = Engine::ShaderProperty::ToId("_Color");
    return color;
}
}  // namespace

void MaterialColorChanger::Awake() { meshRenderer = GetSceneObject().GetComponent<Engine::MeshRenderer>(); }

void MaterialColorChanger::OnEnable() {
    position = 0;
    // The routine lives on this component, so it never outlives it.
    StartRoutine(CoroutineUtils::LoopExecute([this] { Step(); }, Engine::WaitInstruction::NextFrame()));
}

void MaterialColorChanger::OnDisable() { StopAllRoutines(); }

void MaterialColorChanger::Step() {
    // Reaching 1 is acted on one step later, so the end colour gets drawn. With speed 2 and 0.2 s
    // frames, position goes 0.4, 0.8, 1 (capped from 1.2), 0.
    if (position >= 1) {
        position = 0;
    } else {
        position = std::min(position + Engine::Time::DeltaTime() * colorChangeSpeed, 1.0f);
    }
    if (Engine::MeshRenderer* renderer = meshRenderer.Get()) {
        renderer->MaterialInstance()->SetColor(ColorProperty(), colorGradient.Evaluate(position));
    }
}

}  // namespace Utilities
