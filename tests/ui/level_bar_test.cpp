/*
 * Steps the level bar frame by frame and compares its texts, fills, scales, widths and opacities
 * with exact values. The usual path is Initialize, which takes segments from the object pool and
 * lays them out, then PackStart for the fade and the widening, LevelStart for the reset, and
 * SetLevelCompletion for the progress; Dispose hands the segments back. The sequences compared
 * here depend on the frame length and the bar settings of the test base: a glide takes four steps,
 * and the first is made inside the call that starts it, before any frame has run.
 */
#include "ui/level_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "engine/rect_mask.h"
#include "tests/ui/ui_test.h"
#include "utilities/alpha_animation/color_animation.h"
#include "utilities/alpha_animation/renderable.h"
#include "utilities/object_pool.h"

using Utilities::AlphaAnimation::Renderable;

namespace {

class LevelBarTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        bar = Place().levelBar.Get();
    }
    // A bar with one segment, faded in, reset and left to settle.
    void StartLevel(int level = 7) {
        // One segment with index 0 as the current one. Ten frames are more than the four steps of
        // the widening and of a glide, so tests start from a still bar at 0% with both scales at
        // 1.
        bar->Initialize(level, 1, 0);
        bar->PackStart();
        bar->LevelStart(0);
        Frames(10);
    }
    std::string Percent() const { return bar->progressPercentText->GetText(); }
    float TextScale() const { return bar->progressPercentText->GetTransform().LocalScale().x; }
    // This and Fill() dereference the current segment, which is null after a bad index or without
    // a template, so they need a bar that was initialised properly.
    float SegmentScale() const { return bar->CurrentSegment()->GetTransform().LocalScale().x; }
    float Fill() const { return bar->CurrentSegment()->FillAmount(); }
    std::vector<Renderable*> Wrappers() const {
        return bar->GetSceneObject().GetComponentsInChildren<Renderable>(true);
    }

    UI::LevelBar* bar = nullptr;
};

TEST_F(LevelBarTest, StartsHiddenShowingZeroPercent) {
    EXPECT_EQ(Percent(), "0%");
    ASSERT_EQ(Wrappers().size(), 5u);  // two badges, their numbers, the percentage
    for (Renderable* wrapper : Wrappers()) EXPECT_EQ(wrapper->Color().a, 0) << wrapper->Name();
    EXPECT_FALSE(bar->prevLevelImage->Enabled()) << "a fade to 0 switches images off";
}

// With one segment the bar is w + 2p by h + 2p and the segment sits at its centre.
TEST_F(LevelBarTest, InitializeShowsTheLevelNumbersAndLaysOutTheSegments) {
    bar->Initialize(7, 1, 0);
    EXPECT_EQ(bar->prevLevelText->GetText(), "7");
    EXPECT_EQ(bar->nextLevelText->GetText(), "8");
    // The test settings have segments of 400 x 40 and a padding of 10: 400 + 2 * 10 = 420 and 40 +
    // 2 * 10 = 60.
    EXPECT_EQ(bar->levelBar->SizeDelta(), Engine::Vec2(420, 60));
    ASSERT_EQ(bar->Segments().size(), 1u);
    UI::LevelBarSegment& segment = *bar->Segments()[0];
    EXPECT_EQ(&segment, bar->CurrentSegment());
    ASSERT_TRUE(bar->segmentArea);
    // The segment hangs under the clipping area and the area under the bar, so the segment can be
    // wider than the bar while that is still opening.
    EXPECT_EQ(segment.GetTransform().Parent(), &bar->segmentArea->GetTransform());
    EXPECT_EQ(bar->segmentArea->GetTransform().Parent(), &bar->levelBar->GetTransform());
    EXPECT_NE(bar->segmentArea->GetSceneObject().GetComponent<Engine::RectMask>(), nullptr)
        << "the segments are clipped to the bar as it widens, never reaching under the badges";
    EXPECT_EQ(segment.GetTransform().LocalPosition(), Engine::Vec3(0));
    EXPECT_EQ(segment.GetTransform().LocalScale(), Engine::Vec3(1));
    EXPECT_EQ(segment.FillAmount(), 0);
    EXPECT_EQ(segment.levelBarSegmentImage->Color(), (Engine::Rgba{0.2f, 0.2f, 0.2f, 0}));
    EXPECT_EQ(segment.innerFillImage->Color(), (Engine::Rgba{0.1f, 0.8f, 0.3f, 0}));
    EXPECT_FALSE(segment.levelBarSegmentImage->Enabled()) << "hidden until the bar fades in";
    EXPECT_FALSE(segment.innerFillImage->Enabled());
    EXPECT_EQ(segment.innerFillImage->FillAmount(), 0);
    EXPECT_NE(segment.GetSceneObject().GetComponent<Engine::RectMask>(), nullptr) << "the fill is clipped to the frame";

    bar->Dispose();
    // A pack of three levels with the last one current, since the index counts from 0.
    bar->Initialize(1, 3, 2);
    ASSERT_EQ(bar->Segments().size(), 3u);
    // Three segments with a padding before, between and after them: 3 * 400 + 4 * 10 = 1240.
    EXPECT_EQ(bar->levelBar->SizeDelta(), Engine::Vec2(1240, 60));
    std::vector<float> xs;
    for (UI::LevelBarSegment* s : bar->Segments()) xs.push_back(s->GetTransform().LocalPosition().x);
    // Neighbours are a segment and one padding apart, 400 + 10 = 410, and the row is centred on 0.
    EXPECT_EQ(xs, (std::vector<float>{-410, 0, 410}));
    EXPECT_EQ(bar->CurrentSegment(), bar->Segments()[2]);
}

// The segment fades in with the badges, also on a bar that was shown before (its segment comes
// back from the pool opaque): it never pops in at full opacity in a level's first frame.
TEST_F(LevelBarTest, PackStartFadesTheBarInWithItsSegmentAndWidensItFromZero) {
    // The second round gets the segment that the first one gave back, which must start as
    // transparent as a new one.
    for (int level : {3, 4}) {
        bar->Initialize(level, 1, 0);
        UI::LevelBarSegment& segment = *bar->CurrentSegment();
        EXPECT_EQ(segment.levelBarSegmentImage->Color().a, 0) << "level " << level;
        EXPECT_EQ(segment.innerFillImage->Color().a, 0) << "level " << level;
        bar->PackStart();
        // The lists open with the state right after PackStart, which has already made the first
        // step: a quarter of 420 is 105.
        std::vector<float> widths{bar->levelBar->SizeDelta().x};
        std::vector<float> badgeAlpha{bar->prevLevelImage->Color().a};
        std::vector<float> trackAlpha{segment.levelBarSegmentImage->Color().a};
        for (int i = 0; i < 4; ++i) {
            Frame();
            widths.push_back(bar->levelBar->SizeDelta().x);
            EXPECT_EQ(bar->segmentArea->Size().x, widths.back()) << "the clip follows the bar";
            badgeAlpha.push_back(bar->prevLevelImage->Color().a);
            trackAlpha.push_back(segment.levelBarSegmentImage->Color().a);
        }
        EXPECT_EQ(widths, (std::vector<float>{105, 210, 315, 420, 420}));
        // The fade takes two steps against the four of the widening, so the bar is opaque while it
        // is still growing.
        EXPECT_EQ(badgeAlpha, (std::vector<float>{0.5f, 1, 1, 1, 1}));
        EXPECT_EQ(trackAlpha, badgeAlpha) << "level " << level << ": the segment fades in with the bar";
        EXPECT_TRUE(bar->prevLevelImage->Enabled());
        // As the completion sequence leaves it: faded out, then disposed.
        Utilities::AlphaAnimation::ColorAnimation::AnimateAlpha(*bar, 0);
        bar->Dispose();
    }
}

// The fill glides over progressBarLerpTime, the text follows floored; a frame after the end the
// text pulses to 1.5 and back, each half a tween of 0.25 s.
TEST_F(LevelBarTest, CompletionGlidesTheFillAndPulsesTheText) {
    StartLevel();
    // The first of four steps is made at once, 0.5 / 4 = 0.125, and 12.5 is floored to "12%". The
    // lists therefore start with values read before a frame has passed.
    bar->SetLevelCompletion(0.5f);
    std::vector<std::string> texts{Percent()};
    std::vector<float> fills{Fill()};
    std::vector<float> scales{TextScale()};
    for (int i = 0; i < 8; ++i) {
        Frame();
        texts.push_back(Percent());
        fills.push_back(Fill());
        scales.push_back(TextScale());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"12%", "25%", "37%", "50%", "50%", "50%", "50%", "50%", "50%"}));
    EXPECT_EQ(fills, (std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}));
    // The fill arrives at the fourth entry and the pulse shows from the fifth: two frames up to
    // 1.5 and two back down to 1.
    EXPECT_EQ(scales, (std::vector<float>{1, 1, 1, 1, 1.25f, 1.5f, 1.25f, 1, 1}));
    EXPECT_EQ(SegmentScale(), 1) << "a segment below full does not pulse";
}

// The inner image slides one width to the left of its full position.
// Also on a bar scaled to fit a small screen: the scale between the canvas and the segment
// counts, or part of the fill would show at 0.
TEST_F(LevelBarTest, TheInnerImageSlidesByItsWidthInWorldUnits) {
    for (const float barScale : {1.0f, 0.75f}) {
        bar->GetTransform().SetLocalScale(Engine::Vec3(barScale, barScale, 1));
        StartLevel();
        const Engine::Transform& inner = bar->CurrentSegment()->innerFillImage->GetTransform();
        // Kept by value while the fill is 0, as the point from which the slide is measured.
        const Engine::Vec3 empty = inner.Position();
        bar->SetLevelCompletion(1);
        // Three frames complete the glide after the step made in the call; the fourth is spare.
        Frames(4);
        const float canvasScale = Engine::Canvas::Of(bar->GetSceneObject())->ScaleFactor();
        // The 400 units of the segment's width pass through both scales, so at a bar scale of 0.75
        // the image moves 300 canvas units, times the canvas factor.
        EXPECT_NEAR(inner.Position().x - empty.x, 400 * canvasScale * barScale, 1e-3f) << "bar scale " << barScale;
        EXPECT_EQ(inner.Position().y, empty.y);
        // Fades the bar out and gives the segment back, so the next scale starts from a bar in its
        // hidden state.
        Utilities::AlphaAnimation::ColorAnimation::AnimateAlpha(*bar, 0);
        bar->Dispose();
    }
}

struct PercentCase {
    float completion;
    const char* shown;
};

// Floored, so it reads 99 until the fill is exactly 1, and never above 100.
TEST_F(LevelBarTest, PercentageIsFlooredAndNeverAbove100) {
    StartLevel();
    // The cases run one after another on the same bar, so each glides from where the last one
    // ended, downwards as well: 1.5 reads 100% and the next goes back to 7%.
    const PercentCase cases[] = {{0.999f, "99%"}, {1, "100%"},   {0.333f, "33%"},
                                 {1.5f, "100%"},  {0.07f, "7%"}, {0, "0%"}};
    for (const PercentCase& c : cases) {
        bar->SetLevelCompletion(c.completion);
        // Five frames outlast the three steps left after the call, so the text is read once the
        // glide has settled.
        Frames(5);
        EXPECT_EQ(Percent(), c.shown) << c.completion;
    }
}

// A fill change that ends full pulses the segment (to 1.25 and back) and the text.
TEST_F(LevelBarTest, ALaterUpdateContinuesFromTheCurrentFillAndOnlyItsEndPulses) {
    StartLevel();
    bar->SetLevelCompletion(0.5f);
    Frame();
    // Two steps of 0.125 have been made, one in the call and one in the frame. The glide to 0.5 is
    // cut short here and never reaches its end, so it must not pulse.
    EXPECT_EQ(Fill(), 0.25f);
    bar->SetLevelCompletion(1);
    // A new glide starts from the fill shown at that moment: 0.25 + 0.75 / 4 = 0.4375.
    EXPECT_EQ(Fill(), 0.4375f) << "from 0.25 towards 1, a quarter of the way";
    std::vector<float> textScales;
    std::vector<float> segmentScales;
    for (int i = 0; i < 7; ++i) {
        Frame();
        textScales.push_back(TextScale());
        segmentScales.push_back(SegmentScale());
    }
    // Three frames finish the glide, then a single pulse takes four more. A pulse left over from
    // the first change would show among the leading ones.
    EXPECT_EQ(textScales, (std::vector<float>{1, 1, 1, 1.25f, 1.5f, 1.25f, 1}));
    EXPECT_EQ(segmentScales, (std::vector<float>{1, 1, 1, 1.125f, 1.25f, 1.125f, 1}));
    EXPECT_EQ(Fill(), 1);
    EXPECT_EQ(Percent(), "100%");
}

TEST_F(LevelBarTest, ResetsGlideToZeroWithoutAnyPulse) {
    StartLevel();
    bar->SetLevelCompletion(1);
    // Glide and pulse together need seven frames, so after twelve both scales are back at 1 and
    // what follows can be put down to the reset.
    Frames(12);
    ASSERT_EQ(Fill(), 1);
    bar->LevelStart(0);
    for (int i = 0; i < 12; ++i) {
        Frame();
        // Looked at in each frame, because a pulse would be over again by the end of the loop.
        ASSERT_EQ(TextScale(), 1) << "frame " << i;
        ASSERT_EQ(SegmentScale(), 1) << "frame " << i;
    }
    EXPECT_EQ(Fill(), 0);
    EXPECT_EQ(Percent(), "0%");

    bar->SetLevelCompletion(1);
    Frames(12);
    // Here a reset is followed by a new pack start, and the settled state after both is what
    // counts.
    bar->ResetLevelBar();
    Frames(12);
    bar->PackStart();
    Frames(12);
    EXPECT_EQ(TextScale(), 1);
    EXPECT_EQ(Percent(), "0%");
}

// Without a glide (a time of 0 or below) the change is immediate and its end, with the pulses,
// never comes.
TEST_F(LevelBarTest, WithoutGlideTimeAFillChangeIsImmediateAndNeverPulses) {
    for (const float glide : {0.0f, -0.5f}) {
        SCOPED_TRACE(glide);
        // The settings are replaced before StartLevel, so the widening and the reset run without a
        // glide time as well.
        bar->levelBarSettings = BarSettings({{"progressBarLerpTime", glide}});
        StartLevel();
        bar->SetLevelCompletion(1);
        // Read with no frame in between: the value has to be there when the call returns.
        EXPECT_EQ(Fill(), 1);
        EXPECT_EQ(Percent(), "100%");
        for (int i = 0; i < 8; ++i) {
            Frame();
            ASSERT_EQ(TextScale(), 1);
            ASSERT_EQ(SegmentScale(), 1);
        }
        bar->Dispose();
    }
}

TEST_F(LevelBarTest, DisposeReturnsEverySegmentFilledToThePoolAndTheNextPackReusesThem) {
    bar->Initialize(1, 3, 0);
    // A copy of the list, since Dispose empties the bar's own. The segments stay alive in the
    // pool, so the pointers can still be used below.
    const std::vector<UI::LevelBarSegment*> segments = bar->Segments();
    bar->Dispose();
    EXPECT_EQ(Utilities::ObjectPool::CurrentObjectsCount(), 3);
    for (UI::LevelBarSegment* segment : segments) {
        EXPECT_FALSE(segment->GetSceneObject().ActiveSelf());
        // Segments go into the pool filled, so the 0 expected after the next Initialize shows that
        // it resets what it takes out.
        EXPECT_EQ(segment->FillAmount(), 1);
    }
    EXPECT_TRUE(bar->Segments().empty());

    bar->Initialize(2, 1, 0);
    // One of the three pooled segments is in use again, which leaves two.
    EXPECT_EQ(Utilities::ObjectPool::CurrentObjectsCount(), 2);
    EXPECT_EQ(bar->CurrentSegment(), segments.back()) << "the last pushed comes back first";
    EXPECT_EQ(bar->CurrentSegment()->FillAmount(), 0) << "re-initialised before use";

    // A second Initialize without a Dispose returns the old segments first.
    bar->Initialize(3, 1, 0);
    EXPECT_EQ(bar->Segments().size(), 1u);
    // The segment counts here through segmentArea, its parent and a direct child of the bar.
    EXPECT_EQ(bar->levelBar->GetTransform().ChildCount(), 4u) << "three badges and texts, one segment";
}

TEST_F(LevelBarTest, MissingTemplateOrSettingsOrABadIndexAreLoggedAndTheBarGoesOn) {
    Engine::LogCapture log;
    bar->segmentTemplate = nullptr;
    bar->Initialize(4, 1, 0);
    EXPECT_TRUE(
        log.Contains(Engine::LogSeverity::Error,
                     "Level Bar: the segment template \"LevelBarSegment\" is not set; the bar shows no segments."));
    EXPECT_TRUE(bar->Segments().empty());
    // With no segment to fill, the fade, the glide and the text must still run through to "50%".
    bar->PackStart();
    bar->SetLevelCompletion(0.5f);
    Frames(6);
    EXPECT_EQ(Percent(), "50%");

    // Emptied before each part, so that a message from the part before cannot satisfy the next
    // check.
    log.Clear();
    bar->levelBarSettings = nullptr;
    bar->Initialize(4, 1, 0);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error,
                             "Level Bar: no level bar settings are set; every size and time reads as 0."));

    log.Clear();
    // Settings and template are both put back, which leaves the index as the one thing wrong: 5 in
    // a pack of 2, where 0 and 1 are valid.
    bar->levelBarSettings = BarSettings();
    bar->segmentTemplate = library.Find(App::LevelBarSegmentTemplate)->GetComponent<UI::LevelBarSegment>();
    bar->Initialize(4, 2, 5);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error,
                             "Level Bar: level index 5 is outside the pack of 2 levels; no segment is filled."));
    // No other segment takes the place of the missing one, so callers of CurrentSegment() have to
    // expect null.
    EXPECT_EQ(bar->CurrentSegment(), nullptr);
    bar->SetLevelCompletion(1);
    Frames(6);
    EXPECT_EQ(Percent(), "100%");
}

}  // namespace
