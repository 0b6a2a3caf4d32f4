#pragma once
// A fresh scene per test, already one frame in, so that the frame delta reads 0.125 s when a
// test starts its routines (as it does for game code, which starts routines inside a frame).

#include <cstddef>

#include "engine/frame_allocator.h"
#include "tests/common/scene_fixture.h"

namespace Testing {

class ToolkitTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Frame();
        framesAtStart = Engine::FrameAllocator::LiveFrames();
    }

    // Coroutine frames alive now that were not alive when the test began.
    size_t ExtraFrames() const { return Engine::FrameAllocator::LiveFrames() - framesAtStart; }

private:
    size_t framesAtStart = 0;
};

}  // namespace Testing
