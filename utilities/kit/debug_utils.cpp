/*
 * Turns messages into log lines and points into timed debug lines. The header's logging templates
 * turn a message into text, add the time through WithDate where asked, and hand it to a Write
 * method that forwards to the engine log. Circles become points that DrawShape closes, while
 * spheres go to a drawer component held in a cached reference and created in the current scene on
 * demand.
 */
#include "utilities/kit/debug_utils.h"

#include <vector>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "utilities/kit/debug_drawer.h"
#include "utilities/kit/engine/debug_draw.h"
#include "utilities/kit/vector3_utils.h"

namespace Utilities {
namespace {

// Characters, not bytes: a multi-byte UTF-8 sequence counts once.
int CharacterCount(std::string_view text) {
    int count = 0;
    // UTF-8 continuation bytes have 10 as their top two bits, so they add nothing: the two bytes
    // C3 A9 count as one character.
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

void AppendTwoDigits(std::string& out, int32_t value) {
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

std::string TimeStamp() {
    const Engine::LocalDateTime now = Engine::Clock::Current().LocalNow();
    std::string stamp;
    AppendTwoDigits(stamp, now.hour);
    stamp += ':';
    AppendTwoDigits(stamp, now.minute);
    stamp += ':';
    AppendTwoDigits(stamp, now.second);
    stamp += ':';
    stamp += InvariantFormat::Integer(static_cast<int64_t>(now.millisecond));
    return stamp;
}

}  // namespace

std::string DebugUtils::WithDate(std::string text, bool withDate) {
    if (!withDate) return text;
    const std::string stamp = TimeStamp();
    // "loading" (7) with the stamp "14:03:27:45" (11) leaves 82 dashes. Text too long for the
    // width gets no dashes and is not cut, so such a line exceeds the width.
    const int dashes = MaxLogMsgLen - CharacterCount(text) - CharacterCount(stamp);
    if (dashes > 0) text.append(static_cast<size_t>(dashes), '-');
    return text + stamp;
}

void DebugUtils::WriteInfo(const std::string& text) { Engine::Log::Info(text); }
void DebugUtils::WriteWarning(const std::string& text) { Engine::Log::Warning(text); }
void DebugUtils::WriteError(const std::string& text) { Engine::Log::Error(text); }

void DebugUtils::DrawShape(std::span<const Engine::Vec3> shapePoints, Engine::Rgba color, float duration) {
    const size_t count = shapePoints.size();
    for (size_t k = 0; k < count; ++k) {
        // The first point is joined to the last, which closes the outline; an empty span draws
        // nothing.
        const Engine::Vec3 previous = shapePoints[k == 0 ? count - 1 : k - 1];
        Engine::DebugDraw::Line(previous, shapePoints[k], color, duration, false);
    }
}

void DebugUtils::DrawLine(std::span<const Engine::Vec3> linePoints, Engine::Rgba color, float duration) {
    // Starting at 1 leaves the line open, and fewer than two points draw nothing.
    for (size_t k = 1; k < linePoints.size(); ++k) {
        Engine::DebugDraw::Line(linePoints[k - 1], linePoints[k], color, duration, false);
    }
}

void DebugUtils::DrawCircle(Engine::Vec3 pos, float radius, Engine::Rgba color, float duration) {
    std::vector<Engine::Vec3> points;
    // The angle adds up in single precision: 26 points, the last a hair short of 360.
    for (float angle = 0; angle < 360; angle += 14.4f) {
        points.push_back(pos + Vector3Utils::RotateY(Engine::Vec3(0, 0, 1), angle) * radius);
    }
    DrawShape(points, color, duration);
}

void DebugUtils::DrawSphere(Engine::Vec3 center, float radius) {
    // Without a current scene there is no drawer, and the request is dropped.
    if (Utilities::DebugDrawer* drawer = DebugDrawer()) drawer->DrawSphere(center, radius);
}

Utilities::DebugDrawer* DebugUtils::DebugDrawer() {
    // A replacement drawer starts without the spheres of the destroyed one.
    if (debugDrawer) return debugDrawer.Get();
    Engine::Scene* scene = Engine::Scene::Current();
    if (!scene) return nullptr;
    debugDrawer = &scene->CreateObject("Debug Drawer").AddComponent<Utilities::DebugDrawer>();
    return debugDrawer.Get();
}

}  // namespace Utilities
