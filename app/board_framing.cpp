/*
 * Decides after each frame's updates whether the camera needs placing again, and if so tests the
 * controller's position and corrects it when the board does not fit. A build event only raises a
 * flag; LateUpdate acts on it, has the controller frame the chapter's box, records the resulting
 * pose and then calls Fit. A change of view alone skips the controller and refits from the
 * recorded pose, so repeated resizes do not build on earlier corrections. Trial positions are
 * written to the real transform, so Fit must set the final one last.
 */
#include "app/board_framing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/board_extent.h"
#include "app/chapter_frame.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace App {
namespace {

// Perspective makes one correction inexact; a few more settle it well under a pixel.
constexpr int kSteps = 12;
// Serves both as the slack in Inside and as the error at which Centred stops.
constexpr float kTolerancePixels = 0.25f;

// A board framed right up to an edge may reach past it by float rounding.
bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
    const float slack = kTolerancePixels;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

}  // namespace

Engine::Rect BoardFraming::FreeRect() const {
    return ViewRect(margin * static_cast<float>(std::min(Engine::Screen::Width(), Engine::Screen::Height())));
}

Engine::Rect BoardFraming::ViewRect(float gap) const {
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    const Engine::Insets insets = Engine::Screen::SafeInsets();
    const UI::TopBandLayout* band = topBand.Get();
    // Band and inset are both measured from the top edge, so the larger one counts, not their sum.
    const float top = std::max(band ? band->BandBottomPixels() : 0.0f, insets.top) + gap;
    const float left = insets.left + gap;
    const float right = insets.right + gap;
    const float bottom = insets.bottom + gap;
    // At least one pixel each way, since Centred divides by these sizes.
    return {left, bottom, std::max(width - left - right, 1.0f), std::max(height - top - bottom, 1.0f)};
}

Engine::Routine BoardFraming::Start() {
    const Engine::Ref<BoardFraming> self(this);
    if (Game::GameManager* manager = gameManager.Get()) {
        builtSubscription = manager->LevelBuilt().Subscribe([self] {
            if (BoardFraming* framing = self.Get()) framing->built = true;
        });
    }
    return {};
}

void BoardFraming::OnDestroy() {
    if (Game::GameManager* manager = gameManager.Get()) manager->LevelBuilt().Unsubscribe(builtSubscription);
}

void BoardFraming::LateUpdate() {
    const Game::GameManager* manager = gameManager.Get();
    const Game::LevelController* level = manager ? manager->Level() : nullptr;
    // These returns leave the built flag set, so a pending framing still happens once a level can
    // be framed.
    if (!camera.Get() || !level || level->IsCompleted()) return;
    Engine::Transform& transform = GetTransform();
    const UI::TopBandLayout* band = topBand.Get();
    const View view{Engine::Screen::Width(), Engine::Screen::Height(), band ? band->BandBottomPixels() : 0,
                    Engine::Screen::SafeInsets()};
    // A new board, or anything but this component moving the camera, is a new framing, of what
    // stands now.
    const bool reframed =
        !placed || built || transform.Position() != placedPosition || transform.Rotation() != framedRotation;
    if (!reframed && view == fittedView) return;
    if (reframed) {
        built = false;
        const Engine::Box3 chapterBox = ChapterBox(*manager);
        FrameChapter(chapterBox);
        // Read only after FrameChapter, which may move the camera; Fit starts from this pose.
        framedPosition = transform.Position();
        framedRotation = transform.Rotation();
        board = BoardBox(*level);
        board.Encapsulate(chapterBox);
    }
    fittedView = view;
    Fit(board);
}

Engine::Box3 BoardFraming::ChapterBox(const Game::GameManager& manager) const {
    const Game::FieldEntity& field = manager.Level()->Field();
    const auto& aggregator = manager.gameSettingsAggregator;
    if (!chapters || !aggregator || !aggregator->LevelsSettings()) return FramedBox(field, std::nullopt);
    return FramedBox(field, ChapterFrameCells(*chapters, *aggregator->LevelsSettings(), manager.LevelNumber()));
}

void BoardFraming::FrameChapter(const Engine::Box3& box) {
    Game::CameraController* framer = controller.Get();
    if (!framer || !cameraSettings) return;
    if (framer->Target() != box) framer->SetTarget(box, cameraSettings, 0, 0);
}

bool BoardFraming::ShownInside(const Engine::Box3& box, Engine::Vec3 position, const Engine::Rect& rect) {
    // The camera stays at the tested position afterwards; the caller has to place it.
    GetTransform().SetPosition(position);
    const std::optional<Engine::Rect> shown = ProjectedRect(*camera.Get(), box);
    return shown && Inside(*shown, rect);
}

void BoardFraming::Fit(const Engine::Box3& box) {
    const Engine::Vec3 offset = cameraSettings ? cameraSettings->CameraTargetOffset() : Engine::Vec3(0);
    const Engine::Vec3 unshifted = framedPosition - offset;
    const Engine::Rect clear = ClearRect();
    // Passing without the offset is enough to keep the framing, but the position kept is still the
    // one with it.
    const bool keep = ShownInside(box, framedPosition, clear) || ShownInside(box, unshifted, clear);
    placedPosition = keep ? framedPosition : Centred(box, unshifted) + offset;
    GetTransform().SetPosition(placedPosition);
    placed = true;
}

Engine::Vec3 BoardFraming::Centred(const Engine::Box3& box, Engine::Vec3 position) {
    Engine::Transform& transform = GetTransform();
    const Engine::Camera& view = *camera.Get();
    const Engine::Rect free = FreeRect();
    transform.SetPosition(position);
    std::optional<Engine::Rect> shown = ProjectedRect(view, box);
    const Engine::Vec3 forward = transform.Forward();
    const Engine::Vec3 right = transform.Right();
    const Engine::Vec3 up = transform.Up();
    const float halfHeight = std::tan(view.FieldOfView() * 0.5f * 0.017453292f);
    // If a corner falls behind the camera, the loop ends and the last position reached is
    // returned.
    for (int step = 0; step < kSteps && shown; ++step) {
        // The tighter side decides: a board 1200 by 900 pixels in a free 1000 by 900 gives 1.2, so
        // depth 10 becomes 12. Below 1 the camera moves closer.
        const float grow = std::max(shown->width / free.width, shown->height / free.height);
        const Engine::Vec2 off = shown->Center() - free.Center();
        // Multiplying by the longer free side turns the scale error into pixels, comparable with
        // the offsets.
        if (std::abs(grow - 1) * std::max(free.width, free.height) < kTolerancePixels &&
            std::abs(off.x) < kTolerancePixels && std::abs(off.y) < kTolerancePixels) {
            break;
        }
        const float depth = glm::dot(box.center - position, forward);
        // Backing away by depth * (grow - 1) shrinks the board by grow; then a pixel across the
        // view is this much world at the board's new depth.
        const float newDepth = depth * grow;
        // With newDepth 12, halfHeight 0.5 and a screen 1200 pixels high, a pixel is 0.01 world
        // units, so a board 30 pixels off centre moves the camera 0.3.
        const float worldPerPixel = 2 * newDepth * halfHeight / static_cast<float>(Engine::Screen::Height());
        // The camera slides towards the side the board is off to, which brings the board back to
        // the centre. The axes read before the loop stay valid because only the position changes.
        position += -forward * (newDepth - depth) + (right * off.x + up * off.y) * worldPerPixel;
        transform.SetPosition(position);
        shown = ProjectedRect(view, box);
    }
    return position;
}

}  // namespace App
