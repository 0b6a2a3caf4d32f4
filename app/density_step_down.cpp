#include "app/density_step_down.h"

#include "engine/stable_sort.h"

namespace App {

bool DensityStepDown::Drawn(double now) {
    const double interval = now - last;
    last = now;
    if (interval <= 0 || interval > kPause) return false;
    intervals.push_back(interval);
    if (intervals.size() < kWindow) return false;
    // The game's one merge sort finds the median: a selection routine of its own would be more code.
    Engine::StableSort(intervals, [](double a, double b) { return a < b; });
    const bool slow = intervals[intervals.size() / 2] > 1 / kSlowestRate;
    intervals.clear();
    return slow;
}

}  // namespace App
