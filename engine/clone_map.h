#pragma once
// While a template is cloned: which template object became which clone.

#include <map>

#include "engine/object.h"

namespace Engine {

class CloneMap {
public:
    void Add(const Object* original, Object* clone) { map[original] = clone; }

    // A reference into the cloned tree becomes a reference to the clone; others stay.
    template <class T>
    Ref<T> Remap(const Ref<T>& ref) const {
        T* target = ref.Get();
        if (!target) return ref;
        auto it = map.find(target);
        return it == map.end() ? ref : Ref<T>(static_cast<T*>(it->second));
    }
    template <class T>
    T* Remap(T* ptr) const {
        if (!ptr) return ptr;
        auto it = map.find(ptr);
        return it == map.end() ? ptr : static_cast<T*>(it->second);
    }

private:
    std::map<const Object*, Object*> map;
};

}  // namespace Engine
