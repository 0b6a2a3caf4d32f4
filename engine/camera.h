#pragma once
// A perspective (or, when set so, orthographic) camera looking along its object's forward (+Z),
// with +Y up and +X right on screen. Matrices are GL-style: the view space looks down -Z and the projection maps depth
// to
// [-1, 1]. Screen points are in pixels from the bottom-left corner of the screen (Screen), with
// z the distance from the camera along its forward axis.

#include <cstdint>

#include <optional>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math_types.h"

namespace Engine {

class Camera final : public Cloneable<Camera> {
public:
    EDGEFALL_COMPONENT_KIND(Camera, Component);

    // Vertical field of view in degrees.
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }
    // Width over height; follows the screen until set, and again after ResetAspect.
    float Aspect() const;
    void SetAspect(float value) { aspect = value; }
    void ResetAspect() { aspect = 0; }
    // An orthographic camera shows a box of OrthographicSize() above and below its centre line
    // and OrthographicSize() * Aspect() to either side, at every distance.
    bool Orthographic() const { return orthographic; }
    void SetOrthographic(bool value) { orthographic = value; }
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value) { orthographicSize = value; }
    float NearClip() const { return nearClip; }
    void SetNearClip(float value) { nearClip = value; }
    float FarClip() const { return farClip; }
    void SetFarClip(float value) { farClip = value; }
    Rgba BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(Rgba value) { backgroundColor = value; }
    // Set: the background is a vertical gradient from this colour at the top to BackgroundColor()
    // at the bottom, whatever the renderer's own look says.
    const std::optional<Rgba>& BackgroundTopColor() const { return backgroundTopColor; }
    void SetBackgroundTopColor(std::optional<Rgba> value) { backgroundTopColor = value; }
    // Bit n set: objects on layer n are drawn.
    uint32_t CullingMask() const { return cullingMask; }
    void SetCullingMask(uint32_t value) { cullingMask = value; }

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

    // Raised by the renderer just before and just after it draws this camera's view.
    Event<> PreRender;
    Event<> PostRender;

private:
    float fieldOfView = 60;
    float aspect = 0;  // 0: the screen's
    bool orthographic = false;
    float orthographicSize = 5;
    float nearClip = 0.3f;
    float farClip = 1000;
    Rgba backgroundColor{0.19f, 0.3f, 0.47f, 1};
    std::optional<Rgba> backgroundTopColor;
    uint32_t cullingMask = 0xFFFFFFFFu;
};

}  // namespace Engine
