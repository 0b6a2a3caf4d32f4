/*
 * Each call appends one record marked "progression"; the status is stored as the text from
 * ProgressionStatusName, not as a number.
 */
#include "engine/file_progression_analytics.h"

namespace Engine {

void FileProgressionAnalytics::Initialize() { file.Append({{"service", "progression"}, {"event", "initialize"}}); }

void FileProgressionAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& progression) {
    file.Append({{"service", "progression"},
                 {"event", std::string(ProgressionStatusName(status))},
                 {"progression", progression}});
}

}  // namespace Engine
