#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "engine/particle_system.h"
#include "settings/settings_loader.h"
#include "settings/ui_settings.h"
#include "tests/ui/ui_test.h"
#include "utilities/object_pool.h"

namespace {

// Times are in seconds and pass through JSON text; six decimals are enough to carry values such as
// 0.25 and 0.75 without loss.
std::shared_ptr<const Settings::UISettings> Timings(float textTime, float completeTime, float barTime) {
    const std::string json = "{\"levelTextAppearTime\": " + std::to_string(textTime) +
                             ", \"levelCompleteTime\": " + std::to_string(completeTime) +
                             ", \"levelBarAppearTime\": " + std::to_string(barTime) + "}";
    auto loaded = Settings::SettingsLoader::Parse<Settings::UISettings>(json, "ui_settings.json");
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    return std::make_shared<const Settings::UISettings>(std::move(loaded).Value());
}

class UIManagerTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        manager = &Place();
    }
    UI::LevelBar& Bar() const { return *manager->levelBar; }
    // What the completion shows: the card with the text on it, or the text alone without a card.
    Engine::Component& Shown() const {
        if (manager->levelCompleteCard) return *manager->levelCompleteCard;
        return *manager->levelCompleteText;
    }
    float TextScale() const { return Shown().GetTransform().LocalScale().x; }
    // The completion text alone, as it stands without a card: hidden and at scale 0.
    void WithoutCard() {
        Engine::RectTransform& card = *manager->levelCompleteCard;
        card.GetSceneObject().SetActive(true);
        card.GetTransform().SetLocalScale(Engine::Vec3(1));
        manager->levelCompleteCard = nullptr;
        manager->levelCompleteText->GetSceneObject().SetActive(false);
        manager->levelCompleteText->GetTransform().SetLocalScale(Engine::Vec3(0));
    }
    float BarAlpha() const { return Bar().prevLevelImage->Color().a; }
    // Starts a level as the game does and lets the bar settle.
    void PlayLevel(int level, float textTime, float completeTime, float barTime) {
        manager->Initialize(level, Timings(textTime, completeTime, barTime));
        manager->LevelStart();
        manager->UpdateLevelCompletion(1);
        Frames(12);
    }

    UI::UIManager* manager = nullptr;
};

TEST_F(UIManagerTest, InitializePreparesAOneLevelPackAndForwardsTheLevelsCompletion) {
    manager->Initialize(5, Timings(0.25f, 1, 0.5f));
    EXPECT_EQ(Bar().prevLevelText->GetText(), "5");
    EXPECT_EQ(Bar().nextLevelText->GetText(), "6");
    ASSERT_EQ(Bar().Segments().size(), 1u);
    EXPECT_EQ(Bar().CurrentSegment(), Bar().Segments()[0]);
    manager->LevelStart();
    manager->UpdateLevelCompletion(0.4f);
    // Five frames are 0.625 s, past the 0.5 s the bar takes to fade in and to move its fill to
    // 0.4.
    Frames(5);
    EXPECT_EQ(Bar().progressPercentText->GetText(), "40%");
    EXPECT_EQ(BarAlpha(), 1) << "faded in";
}

// With T = 0.25, C = 1 and B = 0.5 at 0.125 s a frame: the text grows in frames 0-1, its tween
// ends in frame 2 where the hold of C - 2T = 0.5 begins; it shrinks in frames 6-7; the bar fades
// in frames 8-11; in frame 12 the text is hidden, the bar disposed and the callback run. The same
// with the text on its card (the card grows and hides) and alone.
TEST_F(UIManagerTest, CompletionSequenceRunsInOrderAndOnTime) {
    for (const bool card : {true, false}) {
        SCOPED_TRACE(card ? "on its card" : "alone");
        if (!card) WithoutCard();
        PlayLevel(3, 0.25f, 1, 0.5f);
        UI::LevelBarSegment* segment = Bar().CurrentSegment();
        std::vector<std::string> atCallback;
        int callbackFrame = -1;
        int frame = 0;
        manager->LevelComplete([&] {
            callbackFrame = frame;
            atCallback.push_back(Shown().GetSceneObject().ActiveSelf() ? "text shown" : "text hidden");
            atCallback.push_back(Bar().Segments().empty() ? "bar disposed" : "bar still held");
            atCallback.push_back(segment->GetSceneObject().ActiveSelf() ? "segment in play" : "segment pooled");
        });
        EXPECT_TRUE(Shown().GetSceneObject().ActiveSelf());
        const auto* confetti = manager->levelCompleteParticles->particleSystems[0].Get();
        EXPECT_TRUE(confetti->IsPlaying());
        EXPECT_TRUE(confetti->GetSceneObject()
                        .GetTransform()
                        .GetChild(0)
                        ->GetSceneObject()
                        .GetComponent<Engine::ParticleSystem>()
                        ->IsPlaying())
            << "with the emitters below it";

        std::vector<float> scales{TextScale()};
        std::vector<float> alphas{BarAlpha()};
        while (callbackFrame < 0 && frame < 30) {
            ++frame;
            Frame();
            scales.push_back(TextScale());
            alphas.push_back(BarAlpha());
        }
        EXPECT_EQ(callbackFrame, 12);
        EXPECT_EQ(scales, (std::vector<float>{0.5f, 1, 1, 1, 1, 1, 0.5f, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(alphas, (std::vector<float>{1, 1, 1, 1, 1, 1, 1, 1, 0.75f, 0.5f, 0.25f, 0, 0}));
        EXPECT_EQ(atCallback, (std::vector<std::string>{"text hidden", "bar disposed", "segment pooled"}));
        EXPECT_EQ(segment->FillAmount(), 1);
        EXPECT_TRUE(confetti->IsPlaying()) << "the sequence does not stop the particles";
    }
}

struct HoldCase {
    float completeTime;
    int callbackFrame;
};

// The hold is C - 2T; at zero or below it still lasts a frame.
TEST_F(UIManagerTest, AHoldOfZeroOrLessLastsOneFrame) {
    // Growing takes 2 frames, shrinking 2 and the bar's fade 4, which makes 8 plus the hold. C = 1
    // holds 0.5 s or 4 frames and ends at 12; C = 0.75 holds 2 and ends at 10; the last three have
    // no time left to hold, count one frame and end at 9.
    const HoldCase cases[] = {{1, 12}, {0.75f, 10}, {0.5f, 9}, {0.25f, 9}, {0, 9}};
    for (const HoldCase& c : cases) {
        // The cases share one manager, so each round also sets a level up again after the bar was
        // disposed.
        PlayLevel(1, 0.25f, c.completeTime, 0.5f);
        int frames = 0;
        bool done = false;
        manager->LevelComplete([&done] { done = true; });
        while (!done && frames < 30) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.callbackFrame) << "C = " << c.completeTime;
    }
}

TEST_F(UIManagerTest, WithoutACallbackTheSequenceStillEndsByDisposingTheBar) {
    PlayLevel(2, 0.25f, 1, 0.5f);
    manager->LevelComplete(nullptr);
    Frames(11);
    EXPECT_EQ(Bar().Segments().size(), 1u);
    Frame();
    EXPECT_TRUE(Bar().Segments().empty());
    EXPECT_FALSE(Shown().GetSceneObject().ActiveSelf());
    EXPECT_EQ(TextScale(), 0);
    EXPECT_EQ(Utilities::ObjectPool::CurrentObjectsCount(), 1);
}

// The game's loop: the callback sets up the next level, which takes the pooled segment back and
// fades the bar in again with its fill reset.
TEST_F(UIManagerTest, TheCallbackCanStartTheNextLevel) {
    PlayLevel(4, 0.25f, 1, 0.5f);
    UI::LevelBarSegment* segment = Bar().CurrentSegment();
    manager->LevelComplete([this] {
        // By the time the callback runs, the bar has already returned its segment, so Initialize
        // can take the same one again.
        manager->Initialize(5, Timings(0.25f, 1, 0.5f));
        manager->LevelStart();
    });
    Frames(12);
    EXPECT_EQ(Bar().prevLevelText->GetText(), "5");
    EXPECT_EQ(Bar().CurrentSegment(), segment);
    // Six frames are 0.75 s, enough for the 0.5 s fade. No completion is reported for level 5, so
    // fill and percentage stay at zero.
    Frames(6);
    EXPECT_EQ(BarAlpha(), 1);
    EXPECT_EQ(segment->FillAmount(), 0);
    EXPECT_EQ(Bar().progressPercentText->GetText(), "0%");
}

TEST_F(UIManagerTest, MissingReferencesAreLoggedAndTheCallbackStillComes) {
    Engine::LogCapture log;
    manager->levelBar = nullptr;
    manager->levelCompleteParticles = nullptr;
    manager->levelCompleteText = nullptr;
    manager->Initialize(1, nullptr);
    EXPECT_TRUE(
        log.Contains(Engine::LogSeverity::Error, "UI Manager: no UI settings are given; every time reads as 0."));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error,
                             "UI Manager: levelBar is not set; its part of the level-complete sequence is left out."));
    // Four things are missing and four errors come: the settings, the bar, the particles and the
    // text.
    EXPECT_EQ(log.Count(Engine::LogSeverity::Error), 4u);
    bool done = false;
    manager->LevelComplete([&done] { done = true; });
    Frames(4);  // each left-out tween still waits a frame
    EXPECT_TRUE(done);
}

}  // namespace
