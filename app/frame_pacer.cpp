#include "app/frame_pacer.h"

#include <algorithm>

#include "engine/picture_activity.h"

namespace App {

namespace {
// Refreshes come with some jitter: one that arrives up to this share of a frame early still
// steps, or a 60 Hz display would lose frames to a refresh a little under 1/60 s after the last.
constexpr double kEarlyShare = 0.25;
}  // namespace

void FramePacer::Restart(double now) {
    lastStep = now;
    due = now;
    redraw = true;
}

std::optional<float> FramePacer::Step(double now, int targetFrameRate) {
    if (lastStep < 0) Restart(now);
    const double period = targetFrameRate > 0 ? 1.0 / targetFrameRate : 0.0;
    if (now < due - kEarlyShare * period) return std::nullopt;
    const double delta = std::clamp(now - lastStep, 0.0, kLongestDelta);
    lastStep = now;
    // Due times advance by whole frames, so that early and late refreshes even out; a frame that
    // is more than a frame late starts the count again rather than stepping to catch up.
    due += period;
    if (due <= now) due = now + period;
    return static_cast<float>(delta);
}

bool FramePacer::ShouldDraw() {
    const bool changed = Engine::PictureActivity::Take();
    const bool draw = changed || redraw;
    redraw = false;
    if (draw) ++framesDrawn;
    return draw;
}

}  // namespace App
