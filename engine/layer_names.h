#pragma once
// Names of the 32 layers. Layer 0 is "Default"; a game names the other layers it uses when it
// starts, and code that only knows a name looks the number up here.

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class LayerNames {
public:
    static constexpr int32_t Count = 32;

    // -1 when no layer has that name (an empty name included).
    static int32_t NameToLayer(std::string_view name);
    // "" for an unnamed layer or a number outside 0..31.
    static const std::string& LayerToName(int32_t layer);
    // Throws std::out_of_range for a number outside 0..31.
    static void SetName(int32_t layer, std::string name);
};

}  // namespace Engine
