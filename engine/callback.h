#pragma once
// A stored callable, as the game's events, routines and tweens keep them: copyable, empty by
// default, called like a function. It does what std::function does for us at a fraction of the
// code: std::function makes eight or nine functions for each lambda it stores (copies, destroys,
// type queries), and the game stores a few hundred lambdas, which the web download pays for.
// Here a lambda that is trivially copyable and small (one capturing `this` and a pointer or two,
// nearly every one the game makes) lives inside the callback and costs one function, the call;
// any other lives on the heap with one function more that copies and deletes it.

#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/programmer_error.h"

namespace Engine {

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
public:
    Callback() noexcept = default;
    Callback(std::nullptr_t) noexcept {}

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Callback> &&
             std::is_invocable_r_v<R, std::remove_cvref_t<F>&, Args...>)
        Callback(F&& f) {  // NOLINT(google-explicit-constructor): takes lambdas as std::function did
        using T = std::remove_cvref_t<F>;
        if constexpr (std::is_pointer_v<T> || std::is_member_pointer_v<T> || IsStdFunction<T>::value) {
            if (!f) return;
        }
        if constexpr (Inline<T>) {
            ::new (static_cast<void*>(storage)) T(std::forward<F>(f));
        } else {
            T* held = new T(std::forward<F>(f));
            std::memcpy(storage, &held, sizeof held);
            manage = &Manage<T>;
        }
        invoke = &Invoke<T>;
    }

    Callback(const Callback& other) : invoke(other.invoke), manage(other.manage) {
        if (manage) {
            void* copy = manage(Operation::Copy, other.Heap());
            std::memcpy(storage, &copy, sizeof copy);
        } else {
            std::memcpy(storage, other.storage, sizeof storage);
        }
    }

    Callback(Callback&& other) noexcept : invoke(other.invoke), manage(other.manage) {
        std::memcpy(storage, other.storage, sizeof storage);
        other.invoke = nullptr;
        other.manage = nullptr;
    }

    Callback& operator=(const Callback& other) {
        if (this != &other) *this = Callback(other);
        return *this;
    }

    Callback& operator=(Callback&& other) noexcept {
        if (this != &other) {
            Reset();
            std::memcpy(storage, other.storage, sizeof storage);
            invoke = std::exchange(other.invoke, nullptr);
            manage = std::exchange(other.manage, nullptr);
        }
        return *this;
    }

    Callback& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }

    ~Callback() { Reset(); }

    explicit operator bool() const noexcept { return invoke != nullptr; }
    friend bool operator==(const Callback& f, std::nullptr_t) noexcept { return !f; }

    R operator()(Args... args) const {
        if (!invoke) Engine::ProgrammerError<std::bad_function_call>("an empty callback was called");
        return invoke(Target(), std::forward<Args>(args)...);
    }

private:
    enum class Operation { Copy, Delete };
    using Invoker = R (*)(void* target, Args&&... args);
    using Manager = void* (*)(Operation operation, void* target);

    template <class T>
    struct IsStdFunction : std::false_type {};
    template <class S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

    static constexpr size_t StorageBytes = 3 * sizeof(void*);

    template <class T>
    static constexpr bool Inline =
        sizeof(T) <= StorageBytes &&
        alignof(T) <= alignof(void*) && std::is_trivially_copyable_v<T>&& std::is_trivially_destructible_v<T>;

    template <class T>
    static R Invoke(void* target, Args&&... args) {
        T& f = *std::launder(static_cast<T*>(target));
        if constexpr (std::is_void_v<R>) {
            std::invoke(f, std::forward<Args>(args)...);
        } else {
            return std::invoke(f, std::forward<Args>(args)...);
        }
    }

    template <class T>
    static void* Manage(Operation operation, void* target) {
        if (operation == Operation::Copy) return new T(*static_cast<const T*>(target));
        delete static_cast<T*>(target);
        return nullptr;
    }

    void* Heap() const {
        void* held;
        std::memcpy(&held, storage, sizeof held);
        return held;
    }

    void* Target() const { return manage ? Heap() : const_cast<unsigned char*>(storage); }

    void Reset() noexcept {
        if (manage) manage(Operation::Delete, Heap());
        invoke = nullptr;
        manage = nullptr;
    }

    alignas(void*) unsigned char storage[StorageBytes] = {};
    Invoker invoke = nullptr;
    Manager manage = nullptr;
};

}  // namespace Engine
