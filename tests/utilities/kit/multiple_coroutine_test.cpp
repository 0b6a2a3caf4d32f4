/*
 * Drives groups of routines frame by frame and follows them through a shared log of starts and
 * ends. A group is filled with functions that produce routines, and StartRoutines then begins a
 * pass that runs them one after another, repeating if given true. Dispose, the end of another pass
 * or the loss of the host can stop a pass early. An ExtraFrames() of 0 is taken as the sign that
 * no pass or routine is left behind.
 */
#include "utilities/kit/multiple_coroutine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/common/toolkit_test.h"
#include "utilities/kit/multiple_i_enumerator.h"

using Engine::Routine;
using Engine::WaitInstruction;
using Utilities::MultipleCoroutine;

namespace {

class MultipleCoroutineTest : public Testing::ToolkitTest {};

// Logs its start at once, waits the given frames, then logs its end.
Routine Logged(std::vector<std::string>* log, std::string name, int frames) {
    // The name is a parameter by value so that the coroutine keeps its own copy; a reference to a
    // caller's temporary would dangle after the first wait. The log is just pointed to and must
    // outlive the routine.
    log->push_back(name + "+");
    for (int i = 0; i < frames; ++i) co_yield WaitInstruction::NextFrame();
    log->push_back(name + "-");
}

}  // namespace

TEST_F(MultipleCoroutineTest, APassStartsEachRoutineInTheFrameThePreviousOneEnds) {
    std::vector<std::string> log;
    auto group = MultipleCoroutine::Create();
    // The group takes a function and not a routine, because a finished coroutine cannot be run
    // again and a repeated pass needs a new one.
    group->Add([&] { return Logged(&log, "a", 1); });
    group->Add([&] { return Logged(&log, "b", 2); });
    group->Add([&] { return Logged(&log, "c", 1); });
    group->StartRoutines(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a+"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "b+"}));
    // The routine b waits for two frames, so it ends in the second of these, and c starts in that
    // same frame.
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "b+", "b-", "c+"}));
    EXPECT_TRUE(group->IsRunning());
    Frame();
    EXPECT_EQ(log.back(), "c-");
    EXPECT_FALSE(group->IsRunning());
    EXPECT_FALSE(group->StillWaiting());
    EXPECT_EQ(ExtraFrames(), 0u);
}

TEST_F(MultipleCoroutineTest, ARoutineEndingInItsFirstStepCostsThePassAFrameAndNoneCostsNothing) {
    std::vector<std::string> log;
    auto group = MultipleCoroutine::Create();
    group->Add([&] { return Logged(&log, "instant", 0); });
    // An empty routine is passed over at once, so "next" starts one frame after "instant" and not
    // two.
    group->Add([]() -> Routine { return {}; });
    group->Add([&] { return Logged(&log, "next", 0); });
    group->StartRoutines(false);
    EXPECT_EQ(log, (std::vector<std::string>{"instant+", "instant-"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"instant+", "instant-", "next+", "next-"}));
    EXPECT_TRUE(group->IsRunning());
    // The routine "next" also ended in its first step, so the pass needs one more frame before it
    // is over.
    Frame();
    EXPECT_FALSE(group->IsRunning());
}

TEST_F(MultipleCoroutineTest, AnEndlessGroupOfNothingRepeatsOncePerFrameUntilDisposed) {
    int calls = 0;
    auto group = Utilities::MultipleIEnumerator::Create();
    group->Add([&]() -> Routine {
        ++calls;
        return {};
    });
    group->StartRoutines(true);
    // The first pass runs inside StartRoutines. After that there is one pass per frame, so three
    // frames bring the count to 4. Without that wait, an endless group with nothing to run would
    // loop for ever inside this call.
    EXPECT_EQ(calls, 1);
    Frames(3);
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(group->IsRunning());
    group->Dispose();
    EXPECT_FALSE(group->IsRunning());
    Frames(3);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(ExtraFrames(), 0u);
}

TEST_F(MultipleCoroutineTest, DisposeDuringAPassStopsThePassAndTheRoutineItWaitsFor) {
    std::vector<std::string> log;
    auto group = MultipleCoroutine::Create();
    group->Add([&] { return Logged(&log, "long", 5); });
    group->Add([&] { return Logged(&log, "never", 0); });
    group->StartRoutines(true);
    Frame();
    group->Dispose();
    EXPECT_EQ(ExtraFrames(), 0u);
    // Eight frames are more than the five that "long" needs, so a routine that had survived would
    // have logged its end.
    Frames(8);
    EXPECT_EQ(log, (std::vector<std::string>{"long+"}));
}

TEST_F(MultipleCoroutineTest, TwoRunsSideBySideEndTogetherWhenTheFirstPassEnds) {
    std::vector<std::string> log;
    auto group = MultipleCoroutine::Create();
    int calls = 0;
    group->Add([&] {
        // Both runs call the same function, so the counter is what tells them apart and gives them
        // different lengths.
        const int run = calls++;
        return Logged(&log, std::to_string(run), run == 0 ? 1 : 3);
    });
    group->StartRoutines(false);  // its routine lasts one frame
    group->StartRoutines(false);  // its routine lasts three
    Frame();
    EXPECT_FALSE(group->IsRunning());
    EXPECT_EQ(ExtraFrames(), 0u) << "the first pass to end stopped the other pass and its routine";
    Frames(4);
    // There is no "1-": the second routine was stopped with two frames to go, although enough
    // frames have passed since for it to end.
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "1+", "0-"}));
}

TEST_F(MultipleCoroutineTest, AFunctionThatDisposesItsGroupEndsThePassWithoutStartingItsRoutine) {
    std::vector<std::string> log;
    auto group = MultipleCoroutine::Create();
    MultipleCoroutine* self = group.get();
    group->Add([&, self] {
        // The group is disposed while its pass is still inside this function. The routine is
        // returned all the same, but a coroutine body starts with its first step, which does not
        // come, so the log stays empty.
        self->Dispose();
        return Logged(&log, "dropped", 1);
    });
    group->StartRoutines(false);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(group->IsRunning());
    EXPECT_EQ(ExtraFrames(), 0u);
}

TEST_F(MultipleCoroutineTest, AGroupWhoseHostLeavesPlayStopsRunning) {
    std::vector<std::string> log;
    auto& host = Host();
    auto group = MultipleCoroutine::Create(&host);
    group->Add([&] { return Logged(&log, "long", 5); });
    group->StartRoutines(true);
    // Nothing calls Dispose here. Deactivating the host's object is enough to stop the pass, and
    // the group has to notice this by itself.
    host.GetSceneObject().SetActive(false);
    EXPECT_FALSE(group->IsRunning()) << "nothing waits for ever on a group its host has dropped";
    EXPECT_EQ(ExtraFrames(), 0u);
}
