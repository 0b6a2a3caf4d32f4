#pragma once
// Material properties are addressed by small numbers; a name is looked up once and its number
// kept, so that per-frame colour writes do not hash strings.

#include <cstdint>
#include <string_view>

namespace Engine {

class ShaderProperty {
public:
    // The same name always gives the same number for the life of the process; numbers start at 1.
    static int32_t ToId(std::string_view name);
};

}  // namespace Engine
