#pragma once
// Plain reference tests, for code that must not mistake a destroyed object for an empty slot.

#include "engine/object.h"

namespace Utilities {

class ObjectUtils {
public:
    template <class T>
    static bool IsNull(const T* obj) {
        return obj == nullptr;
    }
    // True only for a reference that was never set: one to a destroyed object is not null.
    template <class T>
    static bool IsNull(const Engine::Ref<T>& obj) {
        return obj.Raw() == nullptr;
    }
};

}  // namespace Utilities
