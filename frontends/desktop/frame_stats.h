#pragma once
// The frame times of a run, for --frame-stats: each frame's update and drawing, with the wait for
// the GPU to finish it, so that software and hardware renderers compare fairly. Summed up once,
// at the end.

#include <string>
#include <vector>

namespace Desktop {

class FrameStats {
public:
    void Add(double seconds) { frameSeconds.push_back(seconds); }
    // "frame time over N frames: median A ms, 95th percentile B ms, slowest C ms", or that no
    // frame was measured.
    std::string Summary() const;

private:
    std::vector<double> frameSeconds;
};

}  // namespace Desktop
