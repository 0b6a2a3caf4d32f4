/*
 * Checks alpha and colour fades on image wrappers by stepping a scene frame by frame. Each test
 * builds objects in the fixture's scene, starts fades through ColorAnimation, advances with
 * Frame() and reads the colours back from the wrappers. Completion actions append to one journal,
 * so the tests can check the order of the endings as well as their frame. The expected numbers
 * rest on a frame of 0.125 s and on a first step taken inside the start call, so a fade of 0.5 s
 * shows a quarter of its way before any Frame().
 */
#include "utilities/alpha_animation/color_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "tests/common/toolkit_test.h"
#include "utilities/alpha_animation/alpha_animated_image.h"
#include "utilities/alpha_animation/color_animation_handler.h"

using Engine::Rgba;
using Engine::SceneObject;
using namespace Utilities::AlphaAnimation;

namespace {

class ColorAnimationTest : public Testing::ToolkitTest {
protected:
    // An interface image with its wrapper, opaque white.
    AlphaAnimatedImage& ImageObject(const char* name, Engine::Transform* parent = nullptr) {
        SceneObject& object = scene->CreateObject(name, parent);
        object.AddComponent<Engine::Image>();
        return object.AddComponent<AlphaAnimatedImage>();
    }

    // Entries stand in the order in which the actions ran; a test that starts several animations
    // relies on that order.
    std::vector<std::string> journal;
    // The text is copied into the action, but the journal is reached through the fixture, so an
    // action must not outlive its test.
    ColorAnimation::Action Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
};

void ExpectColor(Rgba actual, Rgba expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST_F(ColorAnimationTest, HandlerIsCreatedOnceHiddenAndKeptAcrossLoadsAndASecondOneRemovesItself) {
    ColorAnimationHandler& handler = ColorAnimation::ColorAnimationHandler();
    EXPECT_EQ(&handler, &ColorAnimation::ColorAnimationHandler());
    EXPECT_EQ(&handler, ColorAnimationHandler::Instance());
    EXPECT_EQ(handler.GetSceneObject().Name(), "");
    EXPECT_EQ(handler.GetSceneObject().HideFlags(), Engine::HideFlags::HideInHierarchy);
    EXPECT_TRUE(handler.GetSceneObject().KeepAcrossSceneLoads());

    // The surplus handler is removed during the frame, which leaves the plain reference dangling.
    // The Ref is therefore taken beforehand and is the only thing asked afterwards.
    SceneObject& second = scene->CreateObject("second");
    second.AddComponent<ColorAnimationHandler>();
    const Engine::Ref<SceneObject> secondRef(&second);
    Frame();
    EXPECT_FALSE(secondRef) << "a second handler destroys its own object";
    EXPECT_EQ(ColorAnimationHandler::Instance(), &handler);
}

TEST_F(ColorAnimationTest, AHandlerPlacedInTheSceneIsUsed) {
    // The handler has to be placed before the first call to the accessor, which would otherwise
    // create one of its own. The count of 1 shows that nothing was created beside it.
    auto& placed = scene->CreateObject("placed").AddComponent<ColorAnimationHandler>();
    EXPECT_EQ(&ColorAnimation::ColorAnimationHandler(), &placed);
    EXPECT_EQ(scene->FindObjectsOfType<ColorAnimationHandler>().size(), 1u);
}

// Duration 0 writes the goal inside the call; the end, with the action, comes a frame later.
TEST_F(ColorAnimationTest, ZeroDurationSetsTheGoalAtOnceAndCompletesOnTheNextFrame) {
    AlphaAnimatedImage& wrapper = ImageObject("image");
    ColorAnimation::AnimateAlpha(wrapper, 0.25f, Note("alpha done"));
    // The goal's alpha of 0.9 has no effect: the colour routine keeps the 0.25 that the alpha
    // animation wrote just before.
    ColorAnimation::AnimateColor(wrapper, Rgba{1, 0, 0, 0.9f}, 0, Note("colour done"));
    ExpectColor(wrapper.Color(), {1, 0, 0, 0.25f});
    EXPECT_TRUE(journal.empty());
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"alpha done", "colour done"}));
    EXPECT_EQ(ColorAnimation::ColorAnimationHandler().RunningAlphaAnimations(), 0u);
    EXPECT_EQ(ColorAnimation::ColorAnimationHandler().RunningColorAnimations(), 0u);
}

// The first step already advances by the frame's time; the action comes one frame after the
// step that reached the end. UpperBound caps the goal per wrapper.
TEST_F(ColorAnimationTest, FadeStepsByFrameAndCapsEachWrapperAtItsUpperBound) {
    AlphaAnimatedImage& root = ImageObject("root");
    AlphaAnimatedImage& capped = ImageObject("capped", &root.GetTransform());
    capped.SetUpperBound(0.5f);
    // Duration 0 brings both wrappers to alpha 0 as the starting point, and the following frame
    // lets that animation end before the measured one starts.
    ColorAnimation::AnimateAlpha(root, 0, 0);
    Frame();

    // Each step covers 0.125 / 0.5 = a quarter of the way. The root goes to 1 in steps of 0.25,
    // while the capped child goes to min(1, 0.5) = 0.5 in steps of 0.125.
    ColorAnimation::AnimateAlpha(root, 1, 0.5f, Note("done"));
    std::vector<float> rootAlpha{root.Color().a};
    std::vector<float> cappedAlpha{capped.Color().a};
    // The goal is reached in the third frame, and the check at the top of the last round shows
    // that the action has not run yet. The fourth frame runs it and leaves the alpha as it is.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(journal.empty()) << "frame " << i;
        Frame();
        rootAlpha.push_back(root.Color().a);
        cappedAlpha.push_back(capped.Color().a);
    }
    // Exact comparison works here because these values are sums of powers of two, which a float
    // holds without rounding.
    EXPECT_EQ(rootAlpha, (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 1}));
    EXPECT_EQ(cappedAlpha, (std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f, 0.5f}));
    EXPECT_EQ(journal, (std::vector<std::string>{"done"}));
}

TEST_F(ColorAnimationTest, CurveShapesTheFadeAndAnInitialDelayPostponesIt) {
    AlphaAnimatedImage& curved = ImageObject("curved");
    // Holds 0 until halfway, then jumps: a step curve makes the shaping plain to see.
    ColorAnimation::AnimateAlpha(curved, 0, 0.5f, Engine::Curve({{0, 0}, {0.5f, 0}, {0.5001f, 1}, {1, 1}}));
    // Progress is 0.25 after the start call and 0.5 after one frame, both on the flat part of the
    // curve. The second frame reaches 0.75, past the jump, so the alpha drops from 1 to 0 in one
    // step.
    EXPECT_FLOAT_EQ(curved.Color().a, 1);
    Frame();
    EXPECT_FLOAT_EQ(curved.Color().a, 1);
    Frame();
    EXPECT_FLOAT_EQ(curved.Color().a, 0);

    AlphaAnimatedImage& delayed = ImageObject("delayed");
    // The duration comes before the delay. The delay of 0.25 s takes two frames, and then the
    // first step covers 0.125 / 0.25 = half of the fade, giving 0.5.
    ColorAnimation::AnimateAlpha(delayed, 0, 0.25f, 0.25f, Note("delayed done"));
    EXPECT_FLOAT_EQ(delayed.Color().a, 1);
    Frame();
    EXPECT_FLOAT_EQ(delayed.Color().a, 1);
    Frame();  // the delay is over: the first step runs in this frame
    EXPECT_FLOAT_EQ(delayed.Color().a, 0.5f);
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"delayed done"}));
}

TEST_F(ColorAnimationTest, ANewAnimationOfAKindReplacesTheOldOneWhichNeverCompletes) {
    AlphaAnimatedImage& wrapper = ImageObject("image");
    // The start call brings the alpha to 0.875 and the next frame to 0.75. The second animation
    // then covers half of the way from 0.75 to 1 in its own first step, which gives 0.875.
    const Engine::RoutineHandle first = ColorAnimation::AnimateAlpha(wrapper, 0, 1.0f, Note("first"));
    Frame();
    EXPECT_FLOAT_EQ(wrapper.Color().a, 0.75f);
    ColorAnimation::AnimateAlpha(wrapper, 1, 0.25f, Note("second"));
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FLOAT_EQ(wrapper.Color().a, 0.875f) << "the second starts from where the first stopped";
    // Eight frames are more than the replaced animation still needed, so its action would show up
    // here if it were still alive.
    Frames(8);
    EXPECT_EQ(journal, (std::vector<std::string>{"second"}));

    // A stop leaves the colours where they are and runs no action.
    ColorAnimation::AnimateAlpha(wrapper, 0, 1.0f, Note("stopped"));
    // The start call has already taken one step from 1 to 0.875, and the stop freezes the alpha
    // there.
    ColorAnimation::StopAllAlphaAnimations(wrapper);
    Frames(10);
    EXPECT_FLOAT_EQ(wrapper.Color().a, 0.875f);
    EXPECT_EQ(journal, (std::vector<std::string>{"second"}));
}

// The alpha routine writes only alpha, the colour routine keeps the alpha it finds.
TEST_F(ColorAnimationTest, AlphaAndColourAnimationsOfOneTargetRunSideBySide) {
    AlphaAnimatedImage& wrapper = ImageObject("image");
    ColorAnimation::AnimateColor(wrapper, Rgba{0, 0, 0, 0}, 0.5f, Note("colour"));
    ColorAnimation::AnimateAlpha(wrapper, 0, 0.5f, Note("alpha"));
    ExpectColor(wrapper.Color(), {0.75f, 0.75f, 0.75f, 0.75f});
    // Three frames finish both ramps and the fourth runs the actions, in the order in which the
    // animations were started.
    Frames(4);
    ExpectColor(wrapper.Color(), {0, 0, 0, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"colour", "alpha"}));
}

TEST_F(ColorAnimationTest, DeactivatingTheTargetEndsTheAnimationWithItsActionButWithoutDestruction) {
    AlphaAnimatedImage& wrapper = ImageObject("image");
    const Engine::Ref<SceneObject> object(&wrapper.GetSceneObject());
    // The true asks for the object to be destroyed at the end of the fade. An end forced by
    // deactivation must not do so.
    ColorAnimation::AnimateAlpha(wrapper, 0, 1.0f, true, 0, Note("ended"));
    Frame();
    wrapper.GetSceneObject().SetActive(false);
    EXPECT_TRUE(journal.empty());
    // The routine notices the inactive target only when it next runs. It then ends without another
    // step, so the alpha stays at the 0.75 reached before.
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"ended"}));
    EXPECT_FLOAT_EQ(wrapper.Color().a, 0.75f);
    Frames(2);
    EXPECT_TRUE(object) << "not destroyed";

    // Run to its end, the destroying form removes the object.
    wrapper.GetSceneObject().SetActive(true);
    // A duration of one frame reaches the goal inside the start call, so the next frame runs the
    // action and destroys the object. The wrapper must not be used after that.
    ColorAnimation::AnimateAlpha(wrapper, 0, 0.125f, true, 0, Note("destroyed"));
    Frame();
    EXPECT_EQ(journal.back(), "destroyed");
    EXPECT_FALSE(object);
}

// An inactive target still gets its first step (so a hidden panel can be set up for later), and
// the end, with the action, comes a frame later, never inside the call that starts it.
TEST_F(ColorAnimationTest, ATargetInactiveWhenTheAnimationBeginsGetsItsFirstStepAndEndsOnTheNextFrame) {
    AlphaAnimatedImage& hidden = ImageObject("hidden");
    hidden.GetSceneObject().SetActive(false);
    ColorAnimation::AnimateAlpha(hidden, 0.25f, Note("alpha"));
    ColorAnimation::AnimateColor(hidden, Rgba{0, 1, 0, 1}, 0, Note("colour"));
    ExpectColor(hidden.Color(), {0, 1, 0, 0.25f});
    EXPECT_TRUE(journal.empty()) << "nothing completes inside the start call";
    EXPECT_EQ(ColorAnimation::ColorAnimationHandler().RunningAlphaAnimations(), 1u);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"alpha", "colour"}));
    EXPECT_EQ(ColorAnimation::ColorAnimationHandler().RunningAlphaAnimations(), 0u);

    // Switched off during its delay: the first step still runs when the delay ends.
    AlphaAnimatedImage& delayed = ImageObject("delayed");
    ColorAnimation::AnimateAlpha(delayed, 0, 0.5f, 0.25f, Note("delayed"));
    Frame();
    delayed.GetSceneObject().SetActive(false);
    Frame();
    // The delay ends in this second frame, and the one step taken covers 0.125 / 0.5 = a quarter,
    // from 1 to 0.75. The following frame finds the target inactive and ends the fade early, with
    // its action.
    EXPECT_FLOAT_EQ(delayed.Color().a, 0.75f);
    EXPECT_EQ(journal.size(), 2u);
    Frame();
    EXPECT_EQ(journal.back(), "delayed");
}

TEST_F(ColorAnimationTest, ADestroyedTargetEndsItsAnimationQuietlyWithItsAction) {
    AlphaAnimatedImage& wrapper = ImageObject("image");
    ColorAnimation::AnimateColor(wrapper, Rgba{0, 0, 0, 1}, 1.0f, Note("ended"));
    // The wrapper reference dangles once the destruction is carried out, so the checks below read
    // only the journal and the handler's count.
    scene->Destroy(wrapper.GetSceneObject());
    Frame();  // destroyed at the end of this frame
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"ended"}));
    EXPECT_EQ(ColorAnimation::ColorAnimationHandler().RunningColorAnimations(), 0u);
}

TEST_F(ColorAnimationTest, ChildrenAreFadedInactiveOnesIncludedOrOnlyTheTargetsOwnWrapper) {
    AlphaAnimatedImage& root = ImageObject("root");
    AlphaAnimatedImage& child = ImageObject("child", &root.GetTransform());
    AlphaAnimatedImage& hidden = ImageObject("hidden", &child.GetTransform());
    hidden.GetSceneObject().SetActive(false);

    // The final false limits the fade to the root's own wrapper; the shorter call further down
    // reaches the whole hierarchy.
    ColorAnimation::AnimateAlpha(root, 0.5f, 0, false);
    EXPECT_FLOAT_EQ(root.Color().a, 0.5f);
    EXPECT_FLOAT_EQ(child.Color().a, 1);
    Frame();
    ColorAnimation::AnimateAlpha(root, 0.25f);
    EXPECT_FLOAT_EQ(child.Color().a, 0.25f);
    EXPECT_FLOAT_EQ(hidden.Color().a, 0.25f);

    // A target without a wrapper of its own still runs and completes.
    SceneObject& bare = scene->CreateObject("bare");
    auto& host = bare.AddComponent<Engine::Image>();
    // There is no wrapper to write to, yet the action must still come, since callers may wait for
    // it.
    ColorAnimation::AnimateAlpha(host, 0, 0, false, Note("bare done"));
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"bare done"}));
}

TEST_F(ColorAnimationTest, AWrapperClonedFromATemplateFadesItsOwnImage) {
    Engine::TemplateLibrary templates;
    SceneObject& piece = templates.CreateTemplate("piece");
    auto& templateImage = piece.AddComponent<Engine::Image>();
    // Reading the colour makes the template's wrapper find its image before the cloning. If the
    // clone kept that result, its fade would change the template's image, which the last check
    // rules out.
    piece.AddComponent<AlphaAnimatedImage>().Color();  // looked up once on the template
    SceneObject& clone = scene->Instantiate(piece);
    ColorAnimation::AnimateAlpha(*clone.GetComponent<AlphaAnimatedImage>(), 0.5f);
    EXPECT_FLOAT_EQ(clone.GetComponent<Engine::Image>()->Color().a, 0.5f);
    EXPECT_FLOAT_EQ(templateImage.Color().a, 1);
}

}  // namespace
