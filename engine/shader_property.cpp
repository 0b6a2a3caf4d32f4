#include "engine/shader_property.h"

#include <map>
#include <string>

namespace Engine {

int32_t ShaderProperty::ToId(std::string_view name) {
    // Function-local so that ids looked up from static initialisers in other files still work.
    static std::map<std::string, int32_t> ids;
    auto [it, added] = ids.try_emplace(std::string(name), static_cast<int32_t>(ids.size()) + 1);
    return it->second;
}

}  // namespace Engine
