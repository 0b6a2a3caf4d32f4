#include "app/density_step_down.h"

#include <algorithm>

namespace App {

bool DensityStepDown::Drawn(double now) {
    const double interval = now - last;
    last = now;
    if (interval <= 0 || interval > kPause) return false;
    intervals.push_back(interval);
    if (intervals.size() < kWindow) return false;
    const auto middle = intervals.begin() + static_cast<std::ptrdiff_t>(intervals.size() / 2);
    std::nth_element(intervals.begin(), middle, intervals.end());
    const bool slow = *middle > 1 / kSlowestRate;
    intervals.clear();
    return slow;
}

}  // namespace App
