// Quick flicks through the real pointer path: time-stamped touch samples, 8 ms apart as a phone
// sends them, delivered to the engine's polled pointer between frames at several frame rates, read
// by the input manager and turned into a move by the player movement.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "level_test.h"

namespace Testing {
namespace {

using Engine::Int2;
using Engine::Vec2;

struct TouchSample {
    float milliseconds;
    bool down;
    Vec2 position;
};

// Press at t = 0, a move every 8 ms and one at the end, the release with the last move.
std::vector<TouchSample> Flick(Vec2 from, Vec2 inches, float durationMs) {
    const Vec2 travel = inches * PointerGestures::PixelsPerInch();
    std::vector<TouchSample> samples{{0, true, from}};
    for (float t = 8; t < durationMs; t += 8) samples.push_back({t, true, from + travel * (t / durationMs)});
    samples.push_back({durationMs, true, from + travel});
    samples.push_back({durationMs, false, from + travel});
    return samples;
}

class FlickTest : public LevelTest {
protected:
    // Frames fall at phase, phase + frame, ...; each frame takes the samples sent since the one
    // before, then runs. Afterwards every move and fall ends.
    void Play(const std::vector<TouchSample>& samples, float frameMs, float phaseMs) {
        size_t next = 0;
        for (float frameAt = phaseMs; next < samples.size(); frameAt += frameMs) {
            for (; next < samples.size() && samples[next].milliseconds <= frameAt; ++next) {
                Engine::Scene::Current()->Pointer().SetPointer(samples[next].down, samples[next].position);
            }
            scene->Tick(frameMs / 1000);
        }
        Frames(2);  // the frames that a release held back takes
        Settle();
    }
};

TEST_F(FlickTest, EveryFlickOfTheDragDistanceOrMoreMovesTheBlockAtAnyFrameRate) {
    const float distances[] = {0.15f, 0.25f, 0.3f, 0.5f, 1.0f};
    const float durations[] = {10, 30, 50, 120};
    const float frameRates[] = {30, 60, 120};
    for (float inches : distances) {
        for (float duration : durations) {
            for (float fps : frameRates) {
                const float frameMs = 1000 / fps;
                // Where the flick falls between frames: just after one, halfway, just before the next.
                for (float phase : {0.05f, 0.5f, 0.95f}) {
                    SCOPED_TRACE(testing::Message() << inches << " inch in " << duration << " ms at " << fps
                                                    << " fps, first frame " << phase << " frame after the press");
                    Build({"P...", "...."});
                    Play(Flick(PointerGestures::ScreenCentre(), {inches, 0}, duration), frameMs, phase * frameMs);
                    const bool moves = inches >= Game::Player::PlayerMovementController::MinDragDistance;
                    EXPECT_EQ(moves ? Int2(3, 0) : Int2(0, 0), PlayerCell());
                }
            }
        }
    }
}

}  // namespace
}  // namespace Testing
