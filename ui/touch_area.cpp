/*
 * Turns pointer callbacks into event pairs through RaisePair and keeps two drag flags of different
 * lifetimes: wasDrag lasts until the next LateUpdate under a press, isPointerDrag until the
 * gesture's click or end.
 */
#include "ui/touch_area.h"

#include "engine/scene.h"
#include "engine/screen.h"

namespace UI {

Engine::Vec2 TouchArea::GetInputPos(Engine::Vec2 pixels) {
    const float width = static_cast<float>(Engine::Screen::Width());
    // Both axes are divided by the width, which keeps the aspect: on a 1080 by 1920 screen, (540,
    // 1920) becomes (0.5, 1.78).
    return pixels / width;
}

void TouchArea::RaisePair(const Engine::Event<Engine::Vec3>& screen, const Engine::Event<Engine::Vec3>& normalised,
                          Engine::Vec2 pixels) {
    screen.Raise(Engine::Vec3(pixels, 0));
    normalised.Raise(Engine::Vec3(GetInputPos(pixels), 0));
}

void TouchArea::SimulateClick() {
    RaisePair(mouseButtonClickScreen, mouseButtonClick, GetScene()->Pointer().PointerPosition());
}

void TouchArea::OnPointerDown(const Engine::PointerEventData& eventData) {
    isPointerDown = true;
    RaisePair(mouseButtonDownClickScreen, mouseButtonDownClick, eventData.position);
}

void TouchArea::OnPointerUp(const Engine::PointerEventData& eventData) {
    isPointerDown = false;
    RaisePair(mouseButtonUpClickScreen, mouseButtonUpClick, eventData.position);
}

void TouchArea::OnPointerClick(const Engine::PointerEventData& eventData) {
    // Swallowing relies on the click arriving before OnEndDrag, which clears this flag.
    if (isPointerDrag) {
        isPointerDrag = false;
        return;
    }
    RaisePair(mouseButtonClickScreen, mouseButtonClick, eventData.position);
}

void TouchArea::OnDrag(const Engine::PointerEventData& eventData) {
    wasDrag = true;
    isPointerDrag = true;
    drag.Raise(eventData.delta);
}

// Covers a drag that ends without a click; a flag left set would swallow the next plain click.
void TouchArea::OnEndDrag(const Engine::PointerEventData&) { isPointerDrag = false; }

void TouchArea::LateUpdate() {
    if (!isPointerDown) return;
    if (!wasDrag) drag.Raise(Engine::Vec2(0));
    // Cleared here so that one drag callback holds back the zero event for one frame only.
    wasDrag = false;
}

}  // namespace UI
