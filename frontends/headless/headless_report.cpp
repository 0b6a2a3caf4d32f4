/*
 * Writes each record as one line of compact JSON and flushes it, so a reader on a pipe sees it at
 * once.
 */
#include "frontends/headless/headless_report.h"

namespace Headless {

void HeadlessReport::Line(const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json line = {{"frame", frame}};
    // A field named "frame" would replace the number set above.
    for (const auto& [key, value] : fields.items()) line[key] = value;
    out << line.dump() << '\n';
    out.flush();
}

void HeadlessReport::Summary(const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json line = {{"type", "summary"}};
    for (const auto& [key, value] : fields.items()) line[key] = value;
    out << line.dump() << '\n';
    out.flush();
}

}  // namespace Headless
