#pragma once
// What kind of component a component is, without the compiler's run-time type information (the
// web build is made without it, to keep the download small). Every component class names itself
// and its base class, and the interfaces it implements, at the top of its public part:
//
//     class Button final : public Engine::Cloneable<Button>, public Engine::PointerHandler {
//     public:
//         EDGEFALL_COMPONENT_KIND(Button, Engine::Component, Engine::PointerHandler);
//
// A lookup (GetComponent<T>, FindObjectsOfType<T>...) then walks from the component's own kind up
// through its bases. A class that leaves the line out, or names a class it does not derive from,
// does not compile where it is added or looked up; so it can never pass for its base.
//
// Interfaces that stand beside the component tree (PointerHandler, ContactListener) derive from
// ComponentInterface and name themselves with EDGEFALL_INTERFACE_KIND; a component reaches them
// through the links its kind lists.

#include <array>
#include <cstddef>
#include <span>
#include <type_traits>

namespace Engine {

class Component;

// The common base of the interfaces a component class may implement beside its component base,
// so that a class that implements one without listing it is caught when it is added.
class ComponentInterface {};

struct ComponentKind;

// One interface a component class implements, and how to get from the component to it.
struct InterfaceLink {
    const ComponentKind* kind;
    void* (*reach)(Component&);
};

struct ComponentKind {
    // The class's own name, as written in its declaration: for messages and object names.
    const char* name;
    // Null for Component itself and for interfaces.
    const ComponentKind* base = nullptr;
    // The interfaces this class adds; its bases list their own.
    std::span<const InterfaceLink> interfaces = {};

    bool IsA(const ComponentKind& other) const {
        for (const ComponentKind* kind = this; kind; kind = kind->base) {
            if (kind == &other) return true;
        }
        return false;
    }
};

template <class Self, class Interface>
void* ReachInterface(Component& component) {
    return static_cast<Interface*>(static_cast<Self*>(&component));
}

template <class Self, class... Interfaces>
constexpr std::array<InterfaceLink, sizeof...(Interfaces)> InterfaceLinks() {
    static_assert((std::is_base_of_v<ComponentInterface, Interfaces> && ...),
                  "an interface a component lists derives from Engine::ComponentInterface");
    return {InterfaceLink{&Interfaces::kind, &ReachInterface<Self, Interfaces>}...};
}

}  // namespace Engine

// Names a component class's kind: the class, its component base, then any interfaces it
// implements. Goes in the class's public part.
#define EDGEFALL_COMPONENT_KIND(Self, Base, ...)                                                        \
    using KindOwner = Self;                                                                             \
    using KindBase = Base;                                                                              \
    static constexpr auto kindInterfaces = ::Engine::InterfaceLinks<Self __VA_OPT__(, ) __VA_ARGS__>(); \
    static constexpr ::Engine::ComponentKind kind { #Self, &Base::kind, kindInterfaces }

// Names an interface that component classes may implement (it derives from ComponentInterface).
#define EDGEFALL_INTERFACE_KIND(Self) \
    using KindOwner = Self;           \
    static constexpr ::Engine::ComponentKind kind { #Self }
