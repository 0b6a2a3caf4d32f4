// The engine's "the picture may have changed" report against what the scene really shows: a
// fingerprint of everything the renderer reads (placements, activity, colours, texts, sizes,
// fills) taken every frame while levels are played. A frame whose fingerprint changed must have
// been reported, or a frontend that skips still frames would show a stale picture; and a board
// at rest must report nothing, or it is drawn for nothing.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/graphic.h"
#include "engine/image.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/picture_activity.h"
#include "engine/prefs_store.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "engine/transform.h"
#include "tests/common/game_test.h"

namespace Testing {
namespace {

class PictureActivityTest : public GameTest {
protected:
    template <class T>
    static void Add(std::string& out, const T& value) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        out.append(bytes, sizeof(T));
    }

    // What the renderer would draw, as bytes; equal fingerprints draw the same picture.
    std::string Fingerprint() {
        std::string out;
        for (Engine::Component* c : game->Scene().FindObjectsOfType<Engine::Component>()) {
            const Engine::Transform& t = c->GetTransform();
            Add(out, c->GetInstanceID());
            Add(out, t.Position());
            Add(out, t.Rotation());
            Add(out, t.LossyScale());
            if (auto* mesh = dynamic_cast<Engine::MeshRenderer*>(c); mesh && mesh->DrawnMaterial()) {
                Add(out, mesh->DrawnMaterial()->Color());
            }
            if (auto* graphic = dynamic_cast<Engine::Graphic*>(c)) Add(out, graphic->Color());
            if (auto* image = dynamic_cast<Engine::Image*>(c)) Add(out, image->FillAmount());
            if (auto* text = dynamic_cast<Engine::Text*>(c)) out += text->GetText();
            if (auto* rect = dynamic_cast<Engine::RectTransform*>(c)) {
                Add(out, rect->AnchorMin());
                Add(out, rect->AnchorMax());
                Add(out, rect->SizeDelta());
            }
        }
        return out;
    }

    // One frame; fails the test when the picture changed without a report. Returns the report.
    bool CheckedFrame() {
        Frame();
        const bool reported = Engine::PictureActivity::Take();
        std::string now = Fingerprint();
        const bool changed = now != last;
        last = std::move(now);
        EXPECT_TRUE(reported || !changed)
            << "frame " << game->Scene().FrameCount() << " changed the picture without reporting it";
        return reported;
    }
    // Frames until the report has been quiet for `quiet` frames in a row; false after `limit`.
    bool SettleFor(int quiet, int limit) {
        int run = 0;
        for (int i = 0; i < limit && run < quiet; ++i) run = CheckedFrame() ? 0 : run + 1;
        return run >= quiet;
    }
    void CheckedPlay(char letter) {
        ASSERT_TRUE(SettleFor(1, 2000));
        ASSERT_TRUE(AtRest());
        swipe.Begin(*PointerSwipe::DirectionOf(letter));
        while (swipe.Active()) CheckedFrame();
    }

    std::string last;
};

// Levels 1 to 3 teach with an animated hint, so the game starts on level 4, whose board stands still.
TEST_F(PictureActivityTest, EveryChangeOfThePictureIsReportedAndAStillBoardReportsNothing) {
    Engine::PrefsStore::Current().SetInt("CurrentLevel", 4);
    Game::GameManager& manager = Start();
    last = Fingerprint();
    // Level 4 fades in, then stands still: a second of frames without a report.
    ASSERT_TRUE(SettleFor(60, 600)) << "level 4 never stood still";
    ASSERT_EQ(manager.LevelNumber(), 4);

    // The first frame of a swipe is reported, and so is every frame until the block rests again.
    swipe.Begin(*PointerSwipe::DirectionOf('D'));
    EXPECT_TRUE(CheckedFrame()) << "the press of a swipe is not reported";
    while (swipe.Active()) CheckedFrame();
    CheckedPlay('R');
    CheckedPlay('U');
    // Through the completion sequence into level 5, which stands still in its turn.
    ASSERT_TRUE(SettleFor(60, 1200)) << "level 5 never stood still";
    EXPECT_EQ(manager.LevelNumber(), 5);
}

TEST_F(PictureActivityTest, AScreenOfANewSizeIsReported) {
    Engine::PrefsStore::Current().SetInt("CurrentLevel", 4);
    Start();
    ASSERT_TRUE(SettleFor(60, 600));
    Engine::Screen::SetSize(Engine::Screen::Width() + 10, Engine::Screen::Height());
    EXPECT_TRUE(CheckedFrame());
}

}  // namespace
}  // namespace Testing
