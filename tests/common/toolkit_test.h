#pragma once
// A fresh scene per test, already one frame in, so that the frame delta reads 0.125 s when a
// test starts its routines (as it does for game code, which starts routines inside a frame).
// ExtraFrames counts the routine state left alive: coroutine frames, and the position tweens
// that the scheduler keeps in its own arrays instead of frames.

#include <cstddef>

#include "engine/frame_allocator.h"
#include "tests/common/scene_fixture.h"

namespace Testing {

class ToolkitTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Frame();
        framesAtStart = LiveFrames();
    }

    // Routine frames alive now that were not alive when the test began.
    size_t ExtraFrames() const { return LiveFrames() - framesAtStart; }

private:
    size_t LiveFrames() const { return Engine::FrameAllocator::LiveFrames() + scene->Routines().LiveTweens(); }

    size_t framesAtStart = 0;
};

}  // namespace Testing
