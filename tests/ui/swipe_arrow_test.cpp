/*
 * Hands an arrow a renderer and two colours, then watches when the finished sprite reaches that
 * renderer. The fixture starts the painting in SetUp; one test lets frames complete it, the other
 * cuts in with Show. Both end by comparing with a sprite made by a single ArrowSprite call.
 */
#include "ui/swipe_arrow.h"

#include <gtest/gtest.h>

#include "engine/scene_object.h"
#include "engine/sprite_renderer.h"
#include "engine/texture2d.h"
#include "tests/common/scene_fixture.h"

namespace {

const Engine::Rgba kFill{1, 1, 1, 1};
const Engine::Rgba kRim{0.1f, 0.2f, 0.3f, 0.8f};

class SwipeArrowTest : public Testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Engine::SceneObject& object = scene->CreateObject("Swipe Arrow");
        renderer = &scene->CreateObject("Arrow Drawing").AddComponent<Engine::SpriteRenderer>();
        renderer->GetTransform().SetParent(&object.GetTransform(), false);
        arrow = &object.AddComponent<UI::SwipeArrow>();
        arrow->arrowRenderer = renderer;
        arrow->PaintAhead(kFill, kRim);
    }

    // The renderer's picture is the one painted whole at once.
    void ExpectWholePicture() const {
        // A failed ASSERT leaves this helper before the null sprite is read below.
        ASSERT_NE(renderer->GetSprite(), nullptr);
        const auto whole = UI::SwipeArrow::ArrowSprite(kFill, kRim);
        EXPECT_EQ(renderer->GetSprite()->texture->Pixels(), whole->texture->Pixels());
        EXPECT_EQ(renderer->GetSprite()->pivot, whole->pivot);
        EXPECT_EQ(renderer->GetSprite()->pixelsPerUnit, whole->pixelsPerUnit);
    }

    Engine::SpriteRenderer* renderer = nullptr;
    UI::SwipeArrow* arrow = nullptr;
};

TEST_F(SwipeArrowTest, PaintsItsPictureOverTheFramesWhileHidden) {
    Frame();
    EXPECT_EQ(renderer->GetSprite(), nullptr) << "a first frame paints only a slice";
    Frames(8);
    ExpectWholePicture();
}

TEST_F(SwipeArrowTest, AShowBeforeThePictureIsWholeFinishesItOnTheSpot) {
    Frame();
    // Only one frame has passed, too few for a sprite by the test above, so Show itself must
    // finish the painting.
    arrow->Show({0, 0, 0}, {1, 0, 0}, 1);
    ExpectWholePicture();
}

}  // namespace
