#pragma once
// Coroutine frames are made for every cell step of every piece. This allocator keeps freed frames
// on per-size free lists so that steady play does not touch the global heap.

#include <cstddef>

namespace Engine {

class FrameAllocator {
public:
    static void* Allocate(size_t size);
    static void Deallocate(void* frame, size_t size) noexcept;
    // Frames handed out and not yet returned: a leak check for stopped and finished routines.
    static size_t LiveFrames();
};

}  // namespace Engine
