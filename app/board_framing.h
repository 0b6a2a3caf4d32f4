#pragma once
// Keeps the whole board in the part of the view that is free for it, on any shape of view, and
// at one scale for every board of a chapter.
//
// A new board is framed as its chapter (chapter_frame.h): the camera controller is given a box as
// wide as the chapter's widest board and as deep as its deepest in place of the board's own, so
// that neighbouring levels of one chapter, small or large within it, show their tiles at one size
// instead of each filling the view on its own.
//
// The camera controller fits that box's floor to the whole view, which suits a portrait phone;
// on wider views the cubes on the far row would stand cut off behind the level bar. After every
// framing (a board built, a turned phone, a resized window) this looks again once the frame's
// updates are done. A built board is told by the game manager, not by the camera moving: a board
// framed on its own may put the camera exactly where the board before it was placed. Where the controller's framing
// already shows the chapter's box with everything standing on the board clear of the top band (the bar and the
// controls) and inside the safe insets, the camera stays exactly where the controller put it, the designer's camera
// offset included; the same holds where the framing without that offset shows it so, as the
// offset is the designer's deliberate shift. Otherwise the camera, taken back to the framing
// without the offset, backs away along its view axis and slides across it until that box just
// fits the free part of the view (the clear part less a margin), centred; then the offset is
// added again, so that it moves the board in this view as it does in the controller's.

#include <memory>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/rect.h"
#include "engine/routine.h"
#include "engine/screen.h"
#include "game/camera_controller.h"
#include "game/game_manager.h"
#include "settings/camera_settings.h"
#include "settings/chapters.h"
#include "ui/top_band_layout.h"

namespace App {

class BoardFraming final : public Engine::Component {
public:
    EDGEFALL_COMPONENT_KIND(BoardFraming, Engine::Component);

    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Game::CameraController> controller;
    Engine::Ref<Game::GameManager> gameManager;
    Engine::Ref<UI::TopBandLayout> topBand;
    // Their offset is taken out of the framing that is adapted, and put back after.
    std::shared_ptr<Settings::CameraSettings> cameraSettings;
    // Without them every board is framed on its own.
    std::shared_ptr<const Settings::Chapters> chapters;
    // The share of the view's short side kept clear around a board whose framing is adapted.
    float margin = 0;

    Engine::Routine Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The part of the view clear of the top band and inside the safe insets, in pixels from the
    // bottom-left corner: a board shown whole inside it keeps the controller's framing.
    Engine::Rect ClearRect() const { return ViewRect(0); }
    // The clear part less the margin: where an adapted framing centres the board.
    Engine::Rect FreeRect() const;
    // What is kept in view: the board with what stands on it, widened to its chapter's box.
    const Engine::Box3& ShownBox() const { return board; }

private:
    struct View {
        int32_t width = 0;
        int32_t height = 0;
        float bandBottom = 0;
        Engine::Insets insets;
        friend bool operator==(const View&, const View&) = default;
    };
    Engine::Rect ViewRect(float gap) const;
    // The box the level being played is framed as: its chapter's, or its own past the chapters.
    Engine::Box3 ChapterBox(const Game::GameManager& manager) const;
    // Has the controller frame that box, unless it frames it already.
    void FrameChapter(const Engine::Box3& box);
    // The box as the camera shows it from `position` lies inside `rect`.
    bool ShownInside(const Engine::Box3& box, Engine::Vec3 position, const Engine::Rect& rect);
    // The camera position from which the box just fits the free part of the view, centred,
    // starting from `position`.
    Engine::Vec3 Centred(const Engine::Box3& box, Engine::Vec3 position);
    void Fit(const Engine::Box3& box);

    // Where the camera controller put the camera, and where this put it after.
    Engine::Vec3 framedPosition{0};
    Engine::Quat framedRotation{1, 0, 0, 0};
    Engine::Vec3 placedPosition{0};
    Engine::Box3 board;
    View fittedView;
    bool placed = false;
    // A board was built since the last framing.
    bool built = false;
    Engine::SubscriptionId builtSubscription = 0;
};

}  // namespace App
