#pragma once
// The component an alpha wrapper stands in front of, looked up on the wrapper's own object the
// first time it is needed and kept from then on. A wrapper needs its component, so one that is
// missing is added (as if the wrapper had brought it along).
//
// A copy starts empty: a wrapper cloned from a template must find the clone's own component,
// never keep writing to the template's.

#include "engine/object.h"
#include "engine/scene_object.h"

namespace Utilities::AlphaAnimation {

template <class T>
class WrappedComponent {
public:
    WrappedComponent() = default;
    WrappedComponent(const WrappedComponent&) {}
    WrappedComponent& operator=(const WrappedComponent&) {
        found = nullptr;
        return *this;
    }

    T& Get(Engine::SceneObject& owner) {
        if (T* known = found.Get()) return *known;
        T* component = owner.GetComponent<T>();
        if (!component) component = &owner.AddComponent<T>();
        found = component;
        return *component;
    }

private:
    Engine::Ref<T> found;
};

}  // namespace Utilities::AlphaAnimation
