#pragma once
// Coroutine frames are made for every cell step of every piece. This allocator keeps freed frames
// on per-size free lists so that steady play does not touch the global heap. RecyclingAllocator
// hands the same lists to std::allocate_shared, for small shared state that play makes and drops
// as often as it starts routines (the speed multiplier of every swipe and every fall).

#include <cstddef>

namespace Engine {

class FrameAllocator {
public:
    static void* Allocate(size_t size);
    static void Deallocate(void* frame, size_t size) noexcept;
    // Frames handed out and not yet returned: a leak check for stopped and finished routines.
    static size_t LiveFrames();
};

template <class T>
struct RecyclingAllocator {
    using value_type = T;

    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(size_t n) { return static_cast<T*>(FrameAllocator::Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { FrameAllocator::Deallocate(p, n * sizeof(T)); }

    template <class U>
    friend bool operator==(const RecyclingAllocator&, const RecyclingAllocator<U>&) {
        return true;
    }
};

}  // namespace Engine
