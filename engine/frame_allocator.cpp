#include "engine/frame_allocator.h"

#include <new>

namespace Engine {
namespace {

constexpr size_t kGranule = 64;
constexpr size_t kClasses = 32;  // frames up to 2 KiB are recycled; larger ones use the heap

struct FreeNode {
    FreeNode* next;
};

// Routines run on the main thread; a thread of its own keeps its own lists.
struct Lists {
    FreeNode* heads[kClasses] = {};
    size_t live = 0;
    ~Lists() {
        for (FreeNode*& head : heads) {
            while (head) {
                FreeNode* n = head->next;
                ::operator delete(head);
                head = n;
            }
        }
    }
};

thread_local Lists lists;

size_t ClassOf(size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* FrameAllocator::Allocate(size_t size) {
    ++lists.live;
    const size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (FreeNode* n = lists.heads[c]) {
        lists.heads[c] = n->next;
        return n;
    }
    return ::operator new((c + 1) * kGranule);
}

void FrameAllocator::Deallocate(void* frame, size_t size) noexcept {
    --lists.live;
    const size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* n = static_cast<FreeNode*>(frame);
    n->next = lists.heads[c];
    lists.heads[c] = n;
}

size_t FrameAllocator::LiveFrames() { return lists.live; }

}  // namespace Engine
