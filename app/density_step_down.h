#pragma once
// Tells a frontend when the device cannot hold the game's frame rate at the density it draws at,
// so that it draws at a lower one: sharp where the device keeps up, smooth where it does not.
//
// Fed the time of every drawn frame, it measures the intervals between drawn frames that follow
// each other (an interval longer than a pause marks a still picture or a hidden page, and is not
// a slow frame) in windows of kWindow; when a window's median is slower than kSlowestRate frames
// a second, it asks for one step down and measures afresh at the new density.

#include <cstddef>
#include <vector>

namespace App {

class DensityStepDown {
public:
    static constexpr size_t kWindow = 90;
    // Below this a 60 Hz game visibly stutters; a window that holds 60 stays well above it.
    static constexpr double kSlowestRate = 50;
    static constexpr double kPause = 0.25;

    // A frame was drawn at `now` seconds; true when the picture should step down in density.
    bool Drawn(double now);

private:
    std::vector<double> intervals;
    double last = -1;
};

}  // namespace App
