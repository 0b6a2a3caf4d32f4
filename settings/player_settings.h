#pragma once
// The player block: template, material, speed, size and the shape of its acceleration.

#include <string>

#include "engine/curve.h"
#include "settings/value_range.h"

namespace Settings {

class PlayerSettings {
public:
    // Name of the player block template; the scene assembly resolves it.
    const std::string& PlayerPrefab() const { return playerPrefab; }
    // Name of the material given to the player block.
    const std::string& PlayerMaterial() const { return playerMaterial; }
    // Slide speed in world units per second at full speed.
    float PlayerSpeed() const { return playerSpeed; }
    // Uniform scale of the block.
    float PlayerSize() const { return playerSize; }
    // Shape of the speed multiplier's rise from 0 to 1 at the start of a slide.
    const Engine::Curve& PlayerAccelerationCurve() const { return playerAccelerationCurve; }
    // Duration of that rise, in seconds.
    float AccelerationTime() const { return accelerationTime; }

private:
    friend class RecordFields;
    template <class Visitor>
    void VisitFields(Visitor& visit) {
        visit("playerPrefab", playerPrefab);
        visit("playerMaterial", playerMaterial);
        visit("playerSpeed", playerSpeed, Range{0.5f, 500});
        visit("playerSize", playerSize, Range{0.01f, 20});
        visit("playerAccelerationCurve", playerAccelerationCurve);
        visit("accelerationTime", accelerationTime, Range{0, 5});
    }

    std::string playerPrefab;
    std::string playerMaterial;
    float playerSpeed = 0;
    float playerSize = 0;
    Engine::Curve playerAccelerationCurve;
    float accelerationTime = 0;
};

}  // namespace Settings
