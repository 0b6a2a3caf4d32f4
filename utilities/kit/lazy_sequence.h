#pragma once
// A sequence produced on demand while the caller iterates. Every begin() starts a fresh pass that
// reads the source as it is at that moment, so a lazy sequence over a container sees later changes
// to that container. A sequence built from an lvalue container refers to it (keep the container
// alive while iterating, as with any view); one built from a temporary owns its copy.

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Utilities {

template <class T>
class LazySequence {
public:
    using value_type = T;
    // Pulls the next item of one pass, or nothing once the pass is over.
    using Cursor = std::function<std::optional<T>()>;

    explicit LazySequence(std::function<Cursor()> startPass) : startPass(std::move(startPass)) {}

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;
        explicit Iterator(Cursor cursor) : cursor(std::make_shared<Cursor>(std::move(cursor))) { Advance(); }

        const T& operator*() const { return *current; }
        const T* operator->() const { return &*current; }
        Iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }

        // Only an ended iterator equals the end; copies of one live iterator equal each other.
        friend bool operator==(const Iterator& a, const Iterator& b) {
            if (!a.current || !b.current) return !a.current && !b.current;
            return a.cursor == b.cursor;
        }

    private:
        void Advance() {
            current.reset();
            if (cursor) current = (*cursor)();
        }

        std::shared_ptr<Cursor> cursor;
        std::optional<T> current;
    };

    Iterator begin() const { return Iterator(startPass()); }
    Iterator end() const { return Iterator(); }

private:
    std::function<Cursor()> startPass;
};

namespace Detail {

// The element type of anything a range-for can walk.
template <class Sequence>
using ItemOf = std::remove_cvref_t<decltype(*std::begin(std::declval<Sequence&>()))>;

// Refers to an lvalue source without owning it; takes ownership of a temporary.
template <class Sequence>
std::shared_ptr<const std::remove_cvref_t<Sequence>> Keep(Sequence&& source) {
    using Source = std::remove_cvref_t<Sequence>;
    if constexpr (std::is_lvalue_reference_v<Sequence>) {
        return std::shared_ptr<const Source>(std::shared_ptr<const Source>(), &source);
    } else {
        return std::make_shared<const Source>(std::move(source));
    }
}

}  // namespace Detail

}  // namespace Utilities
