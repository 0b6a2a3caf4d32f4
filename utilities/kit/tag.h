#pragma once
// Names of object tags the library knows.

#include <string>

namespace Utilities {

struct Tag {
    inline static const std::string Untagged = "Untagged";
};

}  // namespace Utilities
