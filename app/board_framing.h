#pragma once
// Keeps the whole board in the part of the view that is free for it, on any shape of view.
//
// The camera controller fits the board's floor to the whole view, which suits a portrait phone;
// on wider views the cubes on the far row would stand cut off behind the level bar. After every
// framing (a new level, a turned phone, a resized window) this steps in once the frame's updates
// are done: when the board with everything standing on it does not fit the free part of the view
// (below the top band of the bar and the controls, inside the safe insets and a margin), the
// camera backs away along its view axis and slides across it until the board just fits there,
// centred. A board that fits as framed is left as it is.

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/rect.h"
#include "engine/screen.h"
#include "game/game_manager.h"
#include "ui/top_band_layout.h"

namespace App {

class BoardFraming final : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Game::GameManager> gameManager;
    Engine::Ref<UI::TopBandLayout> topBand;
    // The share of the view's short side kept clear around the board.
    float margin = 0;

    void LateUpdate() override;

    // The part of the view the board may take, in pixels from the bottom-left corner.
    Engine::Rect FreeRect() const;

private:
    struct View {
        int32_t width = 0;
        int32_t height = 0;
        float bandBottom = 0;
        Engine::Insets insets;
        friend bool operator==(const View&, const View&) = default;
    };
    void Fit(const Engine::Box3& box);

    // Where the camera controller put the camera, and where this put it after.
    Engine::Vec3 framedPosition{0};
    Engine::Quat framedRotation{1, 0, 0, 0};
    Engine::Vec3 placedPosition{0};
    Engine::Box3 board;
    View fittedView;
    bool placed = false;
};

}  // namespace App
