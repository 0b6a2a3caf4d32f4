#pragma once
// Which kinds of DebugUtils messages are written; a flag set.

#include <cstdint>

namespace Utilities {

enum class LogType : uint32_t {
    None = 0,
    Warnings = 2,
    Log = 4,
    Error = 8,
    All = Warnings | Log | Error,
};

constexpr LogType operator|(LogType a, LogType b) {
    return static_cast<LogType>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr LogType operator&(LogType a, LogType b) {
    return static_cast<LogType>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool Contains(LogType set, LogType flag) { return (set & flag) == flag; }

}  // namespace Utilities
