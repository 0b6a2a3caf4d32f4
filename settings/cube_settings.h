#pragma once
// The cubes: template, material, size, whether a pushed cube pushes on, and their fall.

#include <string>

#include "engine/math_types.h"
#include "settings/value_range.h"

namespace Settings {

class CubeSettings {
public:
    // Name of the cube template; the scene assembly resolves it.
    const std::string& CubePrefab() const { return cubePrefab; }
    // Name of the material given to every cube.
    const std::string& CubeMaterial() const { return cubeMaterial; }
    // Uniform scale of a cube.
    float CubeSize() const { return cubeSize; }
    // Whether a cube that is pushed may push the next piece in turn.
    bool CanMoveAnotherPart() const { return canMoveAnotherPart; }
    // Fall speed range in world units per second: x the start speed, y the end speed.
    Engine::Float2 CubeFallSpeedRange() const { return cubeFallSpeedRange; }
    // Duration of the fall at end speed, in seconds.
    float CubeFallTime() const { return cubeFallTime; }
    // How fast the fall speed rises, in world units per second squared; at 0 or below it does not.
    float Gravity() const { return gravity; }

private:
    friend class RecordFields;
    template <class Visitor>
    void VisitFields(Visitor& visit) {
        visit("cubePrefab", cubePrefab);
        visit("cubeMaterial", cubeMaterial);
        visit("cubeSize", cubeSize, Range{0.01f, 20});
        visit("canMoveAnotherPart", canMoveAnotherPart);
        // y divides the start of the speed multiplier; x of 0 is a fall that starts at rest.
        visit("cubeFallSpeedRange", cubeFallSpeedRange, Range{0, 500}, Range::Above(0, 500));
        visit("cubeFallTime", cubeFallTime, Range{0, 10});
        // Any gravity has a meaning (0 or less: the fall keeps its start speed); a fall that
        // would never end is refused across the record's fields.
        visit("gravity", gravity);
    }

    std::string cubePrefab;
    std::string cubeMaterial;
    float cubeSize = 0;
    bool canMoveAnotherPart = false;
    Engine::Float2 cubeFallSpeedRange;
    float cubeFallTime = 0;
    float gravity = 0;
};

}  // namespace Settings
