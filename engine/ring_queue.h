#pragma once
// A first-in first-out queue of plain values in one block of storage that keeps its room: once it
// has held its most, pushing and popping allocate nothing, where a std::deque takes and frees a
// block every few hundred bytes that pass through it (and one as soon as it is made). Frame
// paths that queue a few values over and over (trail points, pointer samples) use it.

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

template <class T>
class RingQueue {
    // Popping only moves the head: the value stays in its slot until it is written over.
    static_assert(std::is_trivially_destructible_v<T>, "a ring queue holds plain values");

public:
    template <class Queue, class Value>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_const_t<Value>;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Iterator() = default;
        Iterator(Queue* queue, size_t index) : queue(queue), index(index) {}
        reference operator*() const { return (*queue)[index]; }
        pointer operator->() const { return &(*queue)[index]; }
        Iterator& operator++() {
            ++index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.index == b.index; }

    private:
        Queue* queue = nullptr;
        size_t index = 0;
    };
    using iterator = Iterator<RingQueue, T>;
    using const_iterator = Iterator<const RingQueue, const T>;

    bool empty() const { return count == 0; }
    size_t size() const { return count; }

    T& operator[](size_t i) { return slots[Slot(i)]; }
    const T& operator[](size_t i) const { return slots[Slot(i)]; }
    T& front() { return slots[head]; }
    const T& front() const { return slots[head]; }
    T& back() { return (*this)[count - 1]; }
    const T& back() const { return (*this)[count - 1]; }

    void push_back(T value) {
        if (count == slots.size()) Grow();
        slots[Slot(count)] = std::move(value);
        ++count;
    }
    void pop_front() {
        head = Slot(1);
        --count;
    }
    void clear() {
        head = 0;
        count = 0;
    }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, count}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count}; }

private:
    // The room is a power of two, so that a slot is found with a mask.
    size_t Slot(size_t i) const { return (head + i) & (slots.size() - 1); }

    void Grow() {
        std::vector<T> larger(slots.empty() ? 8 : slots.size() * 2);
        for (size_t i = 0; i < count; ++i) larger[i] = std::move((*this)[i]);
        slots = std::move(larger);
        head = 0;
    }

    std::vector<T> slots;
    size_t head = 0;
    size_t count = 0;
};

}  // namespace Engine
