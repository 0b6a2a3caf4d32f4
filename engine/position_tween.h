#pragma once
// A straight-line position tween that the routine scheduler runs itself, without a coroutine:
// everything that moves goes through one, so its per-frame step is a few loads and stores in a
// packed array instead of a coroutine resume.
//
// It behaves as the position tween routine does: the first motion happens inside the start call
// with that frame's delta; the pace is read anew at every step and scales the passing of tween
// time; the step in which the time is used up writes the value at k = 1; one frame later the
// tween ends (a whole-position tween snaps to its target first), runs its completion action and
// wakes its waiters. A tween whose transform is gone ends quietly at its next step. A duration of
// 0 or less sets the target inside the start call.

#include <cstdint>
#include <memory>

#include "engine/callback.h"
#include "engine/curve.h"
#include "engine/math_types.h"

namespace Engine {

class Transform;

struct PositionTween {
    static constexpr int32_t kWholePosition = -1;

    Transform* transform = nullptr;
    bool local = false;
    // kWholePosition, or 0, 1, 2 for a tween of x, y or z alone, which changes only that
    // coordinate of whatever position it finds, so other code may move the other two meanwhile.
    int32_t element = kWholePosition;
    Vec3 target{0};  // for one coordinate, only that coordinate of target counts
    float time = 0;
    // Read at every step; held alive by paceOwner. Absent means a steady pace of 1.
    const float* pace = nullptr;
    std::shared_ptr<const void> paceOwner;
    Curve curve;  // shapes k when not empty
    Engine::Callback<void()> postExecute;
};

}  // namespace Engine
