#pragma once
// An interface canvas drawn over the whole screen. Its node is laid over the screen so that
// world units below it are screen pixels: the node stands at the screen's centre, scaled by
// ScaleFactor, and its rectangle is the screen measured in canvas units (pixels divided by the
// scale factor). Interface nodes are RectTransforms below it.
//
// Scaling with the screen size sizes the layout for a reference resolution: matching width or
// height blends between fitting the width (0) and fitting the height (1) in log space; Expand
// keeps the whole reference rectangle on screen, Shrink fills the screen with it.

#include "engine/component.h"
#include "engine/math_types.h"

namespace Engine {

class SceneObject;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class Canvas final : public Cloneable<Canvas> {
public:
    EDGEFALL_COMPONENT_KIND(Canvas, Component);

    CanvasScaleMode ScaleMode() const { return scaleMode; }
    void SetScaleMode(CanvasScaleMode value) { scaleMode = value; }
    // The scale factor of ConstantPixelSize.
    float ConstantScaleFactor() const { return constantScaleFactor; }
    void SetConstantScaleFactor(float value) { constantScaleFactor = value; }
    Vec2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vec2 value) { referenceResolution = value; }
    ScreenMatchMode MatchMode() const { return matchMode; }
    void SetMatchMode(ScreenMatchMode value) { matchMode = value; }
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value) { matchWidthOrHeight = value; }

    // Canvas units to screen pixels, for the current screen; always above 0.
    float ScaleFactor() const;
    // Lays the node over the screen (adding its RectTransform if it has none). Runs when the
    // canvas wakes and in every frame in which the screen or the scaling changed.
    void Refresh();

    // The nearest canvas on the object or on one above it.
    static Canvas* Of(const SceneObject& object);

    void Awake() override { Refresh(); }
    void Update() override;

private:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float constantScaleFactor = 1;
    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    Vec2 refreshedScreen{0};
    float refreshedScale = 0;
};

}  // namespace Engine
