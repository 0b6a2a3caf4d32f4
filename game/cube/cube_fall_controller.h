#pragma once
// Makes every piece that the movement rules report as outside the board fall straight down,
// accelerating, and gives it back to the pool when the fall ends.
//
// The downward speed is the range's top speed times a multiplier that starts at start / top and
// rises by gravity / top per second until it reaches 1, so the speed starts at the start speed and
// grows by gravity until it reaches the top speed. The piece drops CubeFallTime x top speed in
// all. With no rise to make (a start speed at or above the top speed, or no gravity) the speed
// stays at the start speed.

#include "engine/event.h"
#include "game/field_part.h"
#include "game/field_parts_movement_controller.h"
#include "settings/cube_settings.h"

namespace Game::Cube {

class CubeFallController {
public:
    CubeFallController(const Settings::CubeSettings& settings,
                       FieldPartsMovementController& fieldPartsMovementController);
    CubeFallController(const CubeFallController&) = delete;
    CubeFallController& operator=(const CubeFallController&) = delete;
    ~CubeFallController();

    // Stops listening. Falls under way go on. Safe to call twice.
    void Dispose();

private:
    void OnPartMovedOutsideField(FieldPart& fieldPart);

    const Settings::CubeSettings& settings;
    FieldPartsMovementController& fieldPartsMovementController;
    Engine::SubscriptionId subscription = 0;
    bool disposed = false;
};

}  // namespace Game::Cube
