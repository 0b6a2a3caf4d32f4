#pragma once
// Paces a frontend's frame loop: which display refreshes step the game, and which stepped frames
// are drawn.
//
// The game asks for a frame rate (60); displays refresh at 60, 90, 120 Hz or more. A refresh steps
// the game only once a frame is due, so a 120 Hz display steps on every other refresh and the
// game keeps its 60 frames a second on average; the frame delta is always the true time since the
// last step. A stepped frame is drawn only when the picture may have changed (the engine's
// PictureActivity) or the frontend asked for it (the page shown again, a lost picture).

#include <cstdint>
#include <optional>

namespace App {

class FramePacer {
public:
    // A stall (a background tab, a debugger, a dragged window) must not turn into one giant step.
    static constexpr double kLongestDelta = 0.1;

    // Called at every display refresh, `now` in seconds. Returns the delta to step the game by, or
    // nothing when this refresh comes before the next frame is due at `targetFrameRate` (0 or
    // less: every refresh steps).
    std::optional<float> Step(double now, int targetFrameRate);
    // Called after the game's frame: whether to draw it. Takes the engine's activity report.
    bool ShouldDraw();
    // The next stepped frame is drawn whatever the scene reports.
    void Redraw() { redraw = true; }
    // Timing starts again from `now` (after a pause), and the next frame is drawn.
    void Restart(double now);

    int64_t FramesDrawn() const { return framesDrawn; }

private:
    double lastStep = -1;
    double due = 0;
    bool redraw = true;
    int64_t framesDrawn = 0;
};

}  // namespace App
