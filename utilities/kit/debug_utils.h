#pragma once
// A switchable front end to the engine's log and to development drawing. Logging is silent
// until a caller turns kinds on with SetLogingType; lines and circles show in development views
// for a given time, spheres stay for the run.

#include <span>
#include <string>
#include <string_view>

#include "engine/math_types.h"
#include "engine/object.h"
#include "utilities/invariant_format.h"
#include "utilities/kit/log_type.h"

namespace Utilities {

class DebugDrawer;

class DebugUtils {
public:
    // Width to which time-stamped lines are padded with dashes.
    static constexpr int MaxLogMsgLen = 100;

    static LogType LogingType() { return logingType; }
    static void SetLogingType(LogType value) { logingType = value; }

    template <class T>
    static void Log(const T& message) {
        if (Contains(logingType, LogType::Log)) WriteInfo(InvariantFormat::Text(message));
    }
    // With `withDate` the line is padded to MaxLogMsgLen and ends in the local time, as in
    // "loading---...---14:03:27:45" (hours, minutes, seconds, then milliseconds unpadded).
    template <class T>
    static void Log(const T& message, bool withDate) {
        if (Contains(logingType, LogType::Log)) WriteInfo(WithDate(InvariantFormat::Text(message), withDate));
    }
    template <class T>
    static void LogWarning(const T& message) {
        if (Contains(logingType, LogType::Warnings)) WriteWarning(InvariantFormat::Text(message));
    }
    template <class T>
    static void LogError(const T& message) {
        if (Contains(logingType, LogType::Error)) WriteError(InvariantFormat::Text(message));
    }

    // Lines have no depth test, so they show through the scene.
    static void DrawLine(std::span<const Engine::Vec3> linePoints, Engine::Rgba color, float duration);
    static void DrawShape(std::span<const Engine::Vec3> shapePoints, Engine::Rgba color, float duration);
    // In the horizontal plane, as 26 points 14.4 degrees apart starting straight ahead (+Z).
    static void DrawCircle(Engine::Vec3 pos, float radius, Engine::Rgba color, float duration);
    static void DrawSphere(Engine::Vec3 center, float radius);

    // The drawer for spheres, created on the first call (and again if it was destroyed); null
    // when no scene is playing.
    static Utilities::DebugDrawer* DebugDrawer();

private:
    static std::string WithDate(std::string text, bool withDate);
    static void WriteInfo(const std::string& text);
    static void WriteWarning(const std::string& text);
    static void WriteError(const std::string& text);

    inline static LogType logingType = LogType::None;
    inline static Engine::Ref<Utilities::DebugDrawer> debugDrawer;
};

}  // namespace Utilities
