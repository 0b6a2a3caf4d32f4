/*
 * Each late update compares the camera's pose and the view with those of the last fit and does
 * nothing while both match. A pose not set here becomes the new starting pose, and the board is
 * measured again. A changed view alone refits the stored box from that same starting pose, so
 * corrections never pile up. Fit changes position only, by projecting the box, correcting and
 * projecting again.
 */
#include "app/board_framing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/board_extent.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace App {
namespace {

// Perspective makes one correction inexact; a few more settle it well under a pixel.
constexpr int kSteps = 12;
constexpr float kTolerancePixels = 0.25f;

bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

}  // namespace

Engine::Rect BoardFraming::FreeRect() const {
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    const Engine::Insets insets = Engine::Screen::SafeInsets();
    const float gap = margin * std::min(width, height);
    const UI::TopBandLayout* band = topBand.Get();
    // The band and the inset both count from the top edge, so the larger wins rather than their
    // sum: 200 and 90 with a gap of 50 give 250.
    const float top = std::max(band ? band->BandBottomPixels() : 0.0f, insets.top) + gap;
    const float left = insets.left + gap;
    const float right = insets.right + gap;
    const float bottom = insets.bottom + gap;
    // At least one pixel each way, because Fit divides by both sizes.
    return {left, bottom, std::max(width - left - right, 1.0f), std::max(height - top - bottom, 1.0f)};
}

void BoardFraming::LateUpdate() {
    const Game::GameManager* manager = gameManager.Get();
    const Game::LevelController* level = manager ? manager->Level() : nullptr;
    if (!camera.Get() || !level || level->IsCompleted()) return;
    Engine::Transform& transform = GetTransform();
    const UI::TopBandLayout* band = topBand.Get();
    const View view{Engine::Screen::Width(), Engine::Screen::Height(), band ? band->BandBottomPixels() : 0,
                    Engine::Screen::SafeInsets()};
    // Anything but this component moving the camera is a new framing, of what stands now.
    const bool reframed = !placed || transform.Position() != placedPosition || transform.Rotation() != framedRotation;
    if (!reframed && view == fittedView) return;
    if (reframed) {
        framedPosition = transform.Position();
        framedRotation = transform.Rotation();
        // Measured only on a new framing, so pieces that move or fall during play do not shift the
        // camera.
        board = BoardBox(*level);
    }
    fittedView = view;
    Fit(board);
}

void BoardFraming::Fit(const Engine::Box3& box) {
    Engine::Transform& transform = GetTransform();
    const Engine::Camera& view = *camera.Get();
    const Engine::Rect free = FreeRect();
    Engine::Vec3 position = framedPosition;
    transform.SetPosition(position);
    std::optional<Engine::Rect> shown = ProjectedRect(view, box);
    // If a corner has no projection even from the starting pose, the loop is skipped and the
    // camera stays there.
    if (!shown || !Inside(*shown, free)) {
        const Engine::Vec3 forward = transform.Forward();
        const Engine::Vec3 right = transform.Right();
        const Engine::Vec3 up = transform.Up();
        const float halfHeight = std::tan(view.FieldOfView() * 0.5f * 0.017453292f);
        for (int step = 0; step < kSteps && shown; ++step) {
            // The tighter side decides: 1200 by 900 shown in 1000 by 1000 free gives 1.2, so a
            // depth of 10 becomes 12. Below 1 it moves the camera closer again after an overshoot.
            const float grow = std::max(shown->width / free.width, shown->height / free.height);
            const Engine::Vec2 off = shown->Center() - free.Center();
            if (std::abs(grow - 1) * std::max(free.width, free.height) < kTolerancePixels &&
                std::abs(off.x) < kTolerancePixels && std::abs(off.y) < kTolerancePixels) {
                break;
            }
            const float depth = glm::dot(box.center - position, forward);
            // Backing away by depth * (grow - 1) shrinks the board by grow; then a pixel across
            // the view is this much world at the board's new depth.
            const float newDepth = depth * grow;
            const float worldPerPixel = 2 * newDepth * halfHeight / static_cast<float>(Engine::Screen::Height());
            // Moving the camera towards the offset slides the board the opposite way, back to the
            // free centre.
            position += -forward * (newDepth - depth) + (right * off.x + up * off.y) * worldPerPixel;
            transform.SetPosition(position);
            shown = ProjectedRect(view, box);
        }
    }
    // Recorded even when nothing had to move; otherwise the next late update would take this pose
    // for a new framing.
    placedPosition = position;
    placed = true;
}

}  // namespace App
