#pragma once
// Runs the "_Color" of its mesh renderer's own material through a gradient, over and over: the
// colour crosses the gradient in 1 / colorChangeSpeed seconds, holds the end colour for one
// frame and starts again from the beginning. Every enabling starts from the gradient's start.

#include "engine/gradient.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"

namespace Utilities {

class MaterialColorChanger final : public Engine::Cloneable<MaterialColorChanger> {
public:
    EDGEFALL_COMPONENT_KIND(MaterialColorChanger, Engine::Component);

    Engine::Gradient colorGradient;
    // Gradient positions per second.
    float colorChangeSpeed = 1;

    MaterialColorChanger() = default;
    // A copy finds its own object's renderer.
    MaterialColorChanger(const MaterialColorChanger& other)
        : Cloneable(other), colorGradient(other.colorGradient), colorChangeSpeed(other.colorChangeSpeed) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Step();

    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    float position = 0;
};

}  // namespace Utilities
