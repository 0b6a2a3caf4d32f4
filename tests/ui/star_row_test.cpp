#include "ui/star_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene_object.h"
#include "engine/texture2d.h"
#include "engine/transform.h"
#include "tests/ui/ui_test.h"

namespace {

class StarRowTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        row = Place().GetSceneObject().GetComponentInChildren<UI::StarRow>(true);
        ASSERT_NE(row, nullptr);
        // As the completion sequence shows it: under the completion text on its card, now shown.
        for (Engine::Transform* t = row->GetTransform().Parent(); t; t = t->Parent())
            t->GetSceneObject().SetActive(true);
        row->firstDelay = 0.25f;
        row->interval = 0.25f;
        row->popTime = 0.25f;
    }
    std::vector<float> Scales() const {
        std::vector<float> scales;
        for (const auto& star : row->stars) scales.push_back(star->GetTransform().LocalScale().x);
        return scales;
    }

    UI::StarRow* row = nullptr;
};

// Frames of 0.125 s: a star pops every other frame, each pop two frames long, up past full size
// and back; each earned star's pop is raised as it starts (the game chimes), the empty one's not.
TEST_F(StarRowTest, StarsPopInOneByOneAndEachEarnedOneChimes) {
    size_t pops = 0;
    row->EarnedStarPopped().Subscribe([&pops] { ++pops; });
    row->Show(2);
    EXPECT_EQ(Scales(), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(row->stars[0]->GetSprite(), UI::StarRow::FilledStar());
    EXPECT_EQ(row->stars[1]->GetSprite(), UI::StarRow::FilledStar());
    EXPECT_EQ(row->stars[2]->GetSprite(), UI::StarRow::OutlineStar()) << "an empty star is an outline";
    EXPECT_EQ(row->stars[0]->Color(), row->earnedColor);
    EXPECT_EQ(row->stars[2]->Color(), row->emptyColor);

    std::vector<std::vector<float>> frames;
    std::vector<size_t> chimes;
    for (int i = 0; i < 8; ++i) {
        Frame();
        frames.push_back(Scales());
        chimes.push_back(pops);
    }
    EXPECT_EQ(frames[1][0], 0) << "the first waits for firstDelay";
    EXPECT_GT(frames[2][0], 1) << "overshoots";
    EXPECT_EQ(frames[2][1], 0) << "one after the other";
    EXPECT_EQ(frames[3][0], 1);
    EXPECT_GT(frames[4][1], 1);
    EXPECT_GT(frames[6][2], 1);
    EXPECT_EQ(frames[7], (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(chimes, (std::vector<size_t>{0, 1, 1, 2, 2, 2, 2, 2}));

    // Shown again for the next level, it starts over.
    row->Show(0);
    EXPECT_EQ(Scales(), (std::vector<float>{0, 0, 0}));
    Frames(8);
    EXPECT_EQ(pops, 2u) << "no star earned, no chime";

    // Under reduced motion they stand at once, with a single chime.
    row->SetReducedMotion(true);
    row->Show(3);
    EXPECT_EQ(Scales(), (std::vector<float>{1, 1, 1}));
    Frames(8);
    EXPECT_EQ(Scales(), (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(pops, 3u);
}

// The stars are painted ahead a slice at a time (a slice is a frame's spare time on a slow phone),
// and the sprites the row shows are the whole pictures: opaque in the middle, clear in the corners.
TEST(StarRowSprites, PaintedAheadInSlicesThenWhole) {
    int slices = 0;
    while (UI::StarRow::PaintAhead()) {
        ASSERT_LT(++slices, 64) << "painting ahead never ends";
    }
    EXPECT_FALSE(UI::StarRow::PaintAhead()) << "nothing is left once both are painted";
    for (const auto& sprite : {UI::StarRow::FilledStar(), UI::StarRow::OutlineStar()}) {
        ASSERT_NE(sprite, nullptr);
        const Engine::Texture2D& texture = *sprite->texture;
        EXPECT_EQ(texture.GetPixel(0, 0).a, 0) << sprite->name;
        EXPECT_EQ(texture.GetPixel(texture.Width() - 1, texture.Height() - 1).a, 0) << sprite->name;
    }
    EXPECT_EQ(UI::StarRow::FilledStar()->texture->GetPixel(64, 64).a, 1) << "a filled star is solid inside";
    EXPECT_EQ(UI::StarRow::OutlineStar()->texture->GetPixel(64, 64).a, 0) << "an outline is hollow";
}

}  // namespace
