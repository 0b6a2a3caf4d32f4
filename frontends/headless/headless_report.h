#pragma once
// What the headless game prints on stdout: one JSON object per line, each with the number of the
// frame in which it happened, e.g. {"frame":61,"type":"start_level","level":1}.

#include <cstdint>
#include <ostream>

#include <nlohmann/json.hpp>

namespace Headless {

class HeadlessReport {
public:
    explicit HeadlessReport(std::ostream& out) : out(out) {}

    // The frame being run: 0 while the scene is built, then 1, 2, ...
    int64_t Frame() const { return frame; }
    void SetFrame(int64_t value) { frame = value; }

    // {"frame": <frame>, ...fields}
    void Line(const nlohmann::ordered_json& fields);
    // The closing line, without a frame: {"type": "summary", ...fields}
    void Summary(const nlohmann::ordered_json& fields);

private:
    std::ostream& out;
    int64_t frame = 0;
};

}  // namespace Headless
