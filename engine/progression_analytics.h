#pragma once
// The first analytics service: progression events, each a status and the name of a progression.
// The game reports to whichever service the frontend installs; until one is installed, the
// reports go nowhere.

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

enum class ProgressionStatus { Start, Complete };

// "start", "complete".
std::string_view ProgressionStatusName(ProgressionStatus status);

class ProgressionAnalytics {
public:
    virtual ~ProgressionAnalytics() = default;

    virtual void Initialize() = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;

    static ProgressionAnalytics& Current();
    // An empty pointer installs the service that records nothing.
    static void SetCurrent(std::unique_ptr<ProgressionAnalytics> service);
};

}  // namespace Engine
