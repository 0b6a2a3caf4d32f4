#pragma once
// A callable passed down for the length of one call, such as a loader's "for each item" step: two
// pointers, never copied or kept, no heap. std::function would make eight or nine functions and a
// type name for every lambda handed to it, which the web download pays for.

#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
        FunctionRef(F&& f)
    noexcept  // NOLINT(google-explicit-constructor): takes lambdas as they are
        : target(std::addressof(f)), call([](const void* t, Args... args) -> R {
              using Target = std::remove_reference_t<F>;
              return (*static_cast<Target*>(const_cast<void*>(t)))(std::forward<Args>(args)...);
          }) {}

    R operator()(Args... args) const { return call(target, std::forward<Args>(args)...); }

private:
    const void* target;
    R (*call)(const void* target, Args... args);
};

}  // namespace Engine
