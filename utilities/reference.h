#pragma once
// A shared mutable value with a change event. With a float it is the live speed multiplier that
// one routine writes (an acceleration ramp) and tweens read in every step. It is shared through
// std::shared_ptr and lives as long as its longest holder; MakeReference makes one on recycled
// storage, so that making one for every move allocates nothing in steady play.

#include <charconv>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>

#include "engine/event.h"
#include "engine/frame_allocator.h"

namespace Utilities {

template <class T>
class Reference {
public:
    explicit Reference(T reference) { SetValue(reference); }

    T Value() const { return value; }
    // Where the value lives, for a reader that reads it at every frame (a tween): valid as long as
    // this Reference lives. Writes still go through SetValue, which raises ValueChanged.
    const T* ValueAddress() const { return &value; }
    // Raises ValueChanged on every write, also when the value does not change: a writer that
    // repeats a value still tells its readers that it is alive.
    void SetValue(T newValue) {
        value = newValue;
        if (valueChanged.HasSubscribers()) valueChanged.Raise();
    }

    Engine::Event<>& ValueChanged() { return valueChanged; }

    // The held value's default text form: the shortest text that reads back to the same value.
    std::string ToString() const {
        if constexpr (std::is_floating_point_v<T>) {
            char buffer[64];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
            return std::string(buffer, result.ptr);
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }

private:
    T value{};
    Engine::Event<> valueChanged;
};

template <class T>
std::shared_ptr<Reference<T>> MakeReference(T value) {
    return std::allocate_shared<Reference<T>>(Engine::RecyclingAllocator<Reference<T>>(), value);
}

}  // namespace Utilities
