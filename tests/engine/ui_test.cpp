/*
 * Checks how a canvas scales with the screen, how anchored nodes get their rectangles, and which
 * node receives a pointer press. Tests build a small node tree under a canvas with the UiTest
 * fixture, then change sizes or drive a PointerDispatcher and compare the outcome with numbers
 * worked out by hand. Pointer calls reach the fixture's log through PointerRecorder and
 * pointerJournal, so their order is compared as one list of strings. Rectangles are given by their
 * lower left corner, with y growing upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/event_system.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/pointer_dispatcher.h"
#include "engine/rect_transform.h"
#include "engine/scene_object.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "tests/common/scene_fixture.h"

using namespace Engine;

namespace {

// Compares side by side, so that a failure names the side that is off; the tolerance of a
// thousandth absorbs float rounding from the canvas scale.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// Points at the running test's log. SetUp must set it before a PointerRecorder gets its first
// event, because Note writes through it unchecked.
std::vector<std::string>* pointerJournal = nullptr;

// Turns each pointer call into one line, the node's name and then the event, such as "pad down".
// It reaches the log through a global because AddComponent is called here without arguments.
class PointerRecorder final : public Cloneable<PointerRecorder>, public PointerHandler {
public:
    EDGEFALL_COMPONENT_KIND(PointerRecorder, Component, PointerHandler);

    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    // The delta is cut to whole numbers towards zero, so gestures need whole pixel steps for their
    // text to be exact.
    void OnDrag(const PointerEventData& e) override {
        Note("drag " + std::to_string(static_cast<int>(e.delta.x)) + "," + std::to_string(static_cast<int>(e.delta.y)));
    }
    void OnEndDrag(const PointerEventData&) override { Note("end drag"); }

private:
    void Note(const std::string& what) { pointerJournal->push_back(Name() + " " + what); }
};

class UiTest : public Testing::SceneTest {
protected:
    void SetUp() override {
        // The screen size is static and outlives a test, so it is reset before the base fixture
        // sets up, and again after teardown for whatever runs next.
        Screen::Reset();
        Testing::SceneTest::SetUp();
        pointerJournal = &log;
    }
    void TearDown() override {
        Testing::SceneTest::TearDown();
        Screen::Reset();
    }
    Canvas& MakeCanvas() {
        auto& canvas = scene->CreateObject("canvas").AddComponent<Canvas>();
        canvas.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        // Applies the scale mode at once, so that nodes can be laid out and measured without
        // running a frame first.
        canvas.Refresh();
        return canvas;
    }
    // A node centred on `center` (screen pixels, canvas scale 1) of the given size.
    RectTransform& Node(const char* name, Transform& parent, Vec2 center, Vec2 size) {
        // Both anchors sit at the parent's lower left corner, so for a nested node `center` counts
        // from there: {100, 50} is the middle of a 200 x 100 parent.
        auto& rect = scene->CreateObject(name, &parent).AddComponent<RectTransform>();
        rect.SetAnchorMin(Vec2(0));
        rect.SetAnchorMax(Vec2(0));
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(center);
        return rect;
    }
    std::vector<std::string> log;
};

// One canvas setup and screen size, with the scale factor that must come out for the 1080 x 1920
// reference.
struct ScaleCase {
    CanvasScaleMode mode;
    ScreenMatchMode match;
    float matchValue;
    int width, height;
    float expected;
};

TEST_F(UiTest, CanvasScaleFactorFollowsTheScreen) {
    // Match 0 takes the width ratio (540 / 1080) and match 1 the height ratio (960 / 1920). Match
    // 0.5 with ratios 2 and 0.5 gives their geometric mean, 1, where a plain average would give
    // 1.25. Expand takes the smaller ratio and Shrink the larger; a constant pixel size ignores
    // the screen.
    const ScaleCase cases[] = {
        {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, 540, 960, 0.5f},
        {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, 1080, 960, 0.5f},
        {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 2160, 960, 1},
        {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 1920, 1080, 0.5625f},
        {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, 1920, 1080, 1920.0f / 1080.0f},
        {CanvasScaleMode::ConstantPixelSize, ScreenMatchMode::Expand, 0, 1920, 1080, 2},
    };
    auto& canvas = scene->CreateObject("canvas").AddComponent<Canvas>();
    canvas.SetReferenceResolution({1080, 1920});
    canvas.SetConstantScaleFactor(2);
    // The cases share one canvas, so each sets the mode, the match and the value anew and inherits
    // nothing from the one before.
    for (const ScaleCase& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas.SetScaleMode(c.mode);
        canvas.SetMatchMode(c.match);
        canvas.SetMatchWidthOrHeight(c.matchValue);
        EXPECT_NEAR(canvas.ScaleFactor(), c.expected, 1e-5f) << c.width << " x " << c.height;
    }
}

TEST_F(UiTest, NodesAnchoredToTheCanvasFollowTheScreen) {
    Screen::SetSize(1920, 1080);
    auto& canvas = scene->CreateObject("canvas").AddComponent<Canvas>();
    canvas.SetMatchMode(ScreenMatchMode::Expand);
    canvas.Refresh();
    auto& bar = scene->CreateObject("bar", &canvas.GetTransform()).AddComponent<RectTransform>();
    // Anchors and pivot all lie at the top middle, so the bar hangs with its top edge 50 canvas
    // units below the top of the screen.
    bar.SetAnchorMin({0.5f, 1});
    bar.SetAnchorMax({0.5f, 1});
    bar.SetPivot({0.5f, 1});
    bar.SetSizeDelta({400, 100});
    bar.SetAnchoredPosition({0, -50});

    const float s = 0.5625f;  // the reference 1080 x 1920 fits the height
    // The bar's bottom is 50 + 100 units below the top, hence 150 * s; its left edge is half its
    // width, 200 * s, left of the middle at 960.
    ExpectRect(bar.ScreenRect(), {960 - 200 * s, 1080 - 150 * s, 400 * s, 100 * s});
    EXPECT_NEAR(canvas.GetTransform().LocalScale().x, s, 1e-6f);

    Screen::SetSize(1080, 1920);
    Frame();  // the canvas notices the new screen
    ExpectRect(bar.ScreenRect(), {340, 1920 - 150, 400, 100});
    // The anchored position is in canvas units, so a change of scale leaves it alone.
    EXPECT_EQ(bar.AnchoredPosition(), Vec2(0, -50));
}

TEST_F(UiTest, ResizingANodeKeepsItsChildrenAnchored) {
    Canvas& canvas = MakeCanvas();
    auto& panel = Node("panel", canvas.GetTransform(), {500, 500}, {200, 100});
    auto& fill = scene->CreateObject("fill", &panel.GetTransform()).AddComponent<RectTransform>();
    // With anchors at opposite corners the size is the parent's plus the size delta: 200 - 20 by
    // 100 - 20, a margin of 10 on every side.
    fill.SetAnchorMin({0, 0});
    fill.SetAnchorMax({1, 1});
    fill.SetSizeDelta({-20, -20});
    auto& badge = scene->CreateObject("badge", &panel.GetTransform()).AddComponent<RectTransform>();
    badge.SetAnchorMin({1, 0.5f});
    badge.SetAnchorMax({1, 0.5f});
    badge.SetPivot({1, 0.5f});
    badge.SetSizeDelta({30, 30});
    badge.SetAnchoredPosition({-10, 0});
    EXPECT_EQ(fill.Size(), Vec2(180, 80));
    // Measured from the panel's middle: half the width, 100, less the badge's inset of 10.
    EXPECT_FLOAT_EQ(badge.GetTransform().LocalPosition().x, 90);

    panel.SetSizeDelta({400, 100});
    EXPECT_EQ(fill.Size(), Vec2(380, 80));
    // The panel now spans 300 to 700 across and 450 to 550 up, and the fill keeps its margin of 10
    // inside it.
    ExpectRect(fill.ScreenRect(), {310, 460, 380, 80});
    EXPECT_FLOAT_EQ(badge.GetTransform().LocalPosition().x, 190);
    EXPECT_EQ(panel.AnchoredPosition(), Vec2(500, 500)) << "a node keeps its own place when it resizes";

    // Moving the transform directly moves the anchored position with it.
    badge.GetTransform().SetPosition(badge.GetTransform().Position() + Vec3(-5, 0, 0));
    EXPECT_EQ(badge.AnchoredPosition(), Vec2(-15, 0));
}

TEST_F(UiTest, HitTestListsCatchingNodesTopmostFirst) {
    Canvas& canvas = MakeCanvas();
    auto& back = Node("back", canvas.GetTransform(), {540, 960}, {1080, 1920});
    back.GetSceneObject().AddComponent<Image>();
    auto& button = Node("button", canvas.GetTransform(), {500, 500}, {200, 100});
    button.GetSceneObject().AddComponent<Image>();
    // The label covers the whole button but is no raycast target, so it must not appear in the hit
    // lists.
    auto& label = Node("label", button.GetTransform(), {100, 50}, {200, 100});
    label.GetSceneObject().AddComponent<Text>().SetRaycastTarget(false);
    auto& icon = Node("icon", button.GetTransform(), {20, 50}, {40, 40});
    icon.GetSceneObject().AddComponent<Image>();
    // This node and `off` are added last and lie over the button's middle; they would head the
    // list at (500, 500) if inactive objects or disabled images still caught.
    auto& hidden = Node("hidden", canvas.GetTransform(), {500, 500}, {50, 50});
    hidden.GetSceneObject().AddComponent<Image>();
    hidden.GetSceneObject().SetActive(false);
    auto& off = Node("off", canvas.GetTransform(), {500, 500}, {50, 50});
    off.GetSceneObject().AddComponent<Image>().SetEnabled(false);

    const PointerDispatcher dispatcher(*scene);
    const auto names = [&](Vec2 p) {
        std::vector<std::string> out;
        for (RectTransform* r : dispatcher.HitTest(p)) out.push_back(r->Name());
        return out;
    };
    EXPECT_EQ(names({500, 500}), (std::vector<std::string>{"button", "back"}));
    // The icon's centre is 20 from the button's left edge at 400, so it spans 400 to 440: it is
    // hit at 420 but not at 500. A child comes before its parent.
    EXPECT_EQ(names({420, 500}), (std::vector<std::string>{"icon", "button", "back"}));
    EXPECT_EQ(names({10, 10}), (std::vector<std::string>{"back"}));
    EXPECT_TRUE(names({2000, 10}).empty());
}

// One press at (500, 500), the moves made while held, the release point and the journal it must
// leave.
struct GestureCase {
    const char* name;
    std::vector<Vec2> moves;  // while pressed on the element at (500, 500)
    Vec2 release;
    std::vector<std::string> expected;
};

TEST_F(UiTest, DispatcherDeliversPressDragReleaseClickInOrder) {
    // A move of 5 pixels stays a tap, while one of 15 starts a drag whose first delta counts from
    // the press. Later deltas count from the previous move: (530, 510) back to (500, 500) gives
    // -30,-10. Releasing over the pad still clicks after a drag, and the end of the drag comes
    // last; at x = 900, beyond the pad's edge at 600, there is no click.
    const GestureCase cases[] = {
        {"tap", {}, {500, 500}, {"pad down", "pad up", "pad click"}},
        {"small move", {{505, 500}}, {505, 500}, {"pad down", "pad up", "pad click"}},
        {"drag and back",
         {{515, 500}, {530, 510}, {500, 500}},
         {500, 500},
         {"pad down", "pad drag 15,0", "pad drag 15,10", "pad drag -30,-10", "pad up", "pad click", "pad end drag"}},
        {"drag away", {{900, 500}}, {900, 500}, {"pad down", "pad drag 400,0", "pad up", "pad end drag"}},
    };
    Canvas& canvas = MakeCanvas();
    auto& pad = Node("pad", canvas.GetTransform(), {500, 500}, {200, 100});
    pad.GetSceneObject().AddComponent<PointerRecorder>();
    // One dispatcher serves all the gestures, so a press or drag left over from one would show in
    // the next one's journal.
    PointerDispatcher dispatcher(*scene);
    for (const GestureCase& c : cases) {
        log.clear();
        dispatcher.PointerDown({500, 500});
        for (Vec2 m : c.moves) dispatcher.PointerMove(m);
        dispatcher.PointerUp(c.release);
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(UiTest, PressGoesToTheHandlerAboveTheHitNodeAndIsBlockedByCoveringImages) {
    Canvas& canvas = MakeCanvas();
    auto& pad = Node("pad", canvas.GetTransform(), {500, 500}, {200, 100});
    pad.GetSceneObject().AddComponent<PointerRecorder>();
    // The glyph has an image but no handler, so a press on it has to climb to the pad.
    Node("glyph", pad.GetTransform(), {100, 50}, {50, 50}).GetSceneObject().AddComponent<Image>();
    // Spans 370 to 470 across, over the pad's left part from 400. It is the pad's sibling, not its
    // child, so a press it catches has no recorder above it to climb to.
    Node("cover", canvas.GetTransform(), {420, 500}, {100, 100}).GetSceneObject().AddComponent<Image>();
    PointerDispatcher dispatcher(*scene);

    dispatcher.PointerDown({500, 500});  // on the glyph, inside the pad
    dispatcher.PointerUp({500, 500});
    EXPECT_EQ(log, (std::vector<std::string>{"pad down", "pad up", "pad click"}));
    log.clear();
    dispatcher.PointerDown({410, 500});  // inside the pad, but under the cover
    dispatcher.PointerUp({410, 500});
    EXPECT_TRUE(log.empty());
}

}  // namespace
