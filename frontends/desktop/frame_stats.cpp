/*
 * Boils the collected frame times down to one line of text, converting seconds to milliseconds.
 */
#include "frontends/desktop/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Desktop {

std::string FrameStats::Summary() const {
    if (frameSeconds.empty()) return "frame time: no frame was measured";
    // Sorting a copy leaves the recorded order alone.
    std::vector<double> sorted = frameSeconds;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    // An even count averages the middle two: indexes 1 and 2 of four.
    const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    // Nearest rank: the smallest time that at least 95 % of the frames do not exceed.
    const size_t rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(n)));
    // Ranks count from 1. Ten frames give ceil(9.5) = 10, index 9, the slowest.
    const double p95 = sorted[std::max<size_t>(rank, 1) - 1];
    char text[160];
    std::snprintf(text, sizeof text,
                  "frame time over %zu frames: median %.3f ms, 95th percentile %.3f ms, slowest %.3f ms", n,
                  median * 1000, p95 * 1000, sorted.back() * 1000);
    return text;
}

}  // namespace Desktop
