/*
 * Checks that layers are set, read and matched the same way through a component, its scene object
 * and a collision report. Each test starts from a parent and a child object built by the fixture,
 * with layers 8 and 9 named while the test runs. Bad input is covered by its outcome: a number out
 * of range throws, an unknown name is logged, and a destroyed object reads as -1.
 */
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/contacts.h"
#include "engine/layer_names.h"
#include "engine/log_capture.h"
#include "tests/common/scene_fixture.h"
#include "utilities/layer_utils.h"

using Utilities::LayerUtils;

namespace {

class LayerUtilsTest : public Testing::SceneTest {
protected:
    void SetUp() override {
        Testing::SceneTest::SetUp();
        Engine::LayerNames::SetName(8, "Field");
        Engine::LayerNames::SetName(9, "Cube");
        parent = &scene->CreateObject("board").AddComponent<Engine::Collider>();
        child = &scene->CreateObject("tile", &parent->GetTransform()).AddComponent<Engine::Collider>();
    }
    // The names are set through static calls and not on the scene, so the fixture has to put them
    // back itself before the next test.
    void TearDown() override {
        Engine::LayerNames::SetName(8, "");
        Engine::LayerNames::SetName(9, "");
        Testing::SceneTest::TearDown();
    }
    Engine::Component* parent = nullptr;
    Engine::Component* child = nullptr;
};

TEST_F(LayerUtilsTest, SetLayerChangesTheOwnObjectOnly) {
    LayerUtils::SetLayer(*parent, 8);
    EXPECT_EQ(LayerUtils::GetLayer(*parent), 8);
    // The child stays on 0 although its parent moved to 8, so a layer is not passed down the
    // hierarchy.
    EXPECT_EQ(LayerUtils::GetLayer(*child), 0);
    LayerUtils::SetLayer(*child, "Cube");
    EXPECT_EQ(LayerUtils::GetLayer(*child), 9);
    EXPECT_THROW(LayerUtils::SetLayer(*parent, 32), std::out_of_range);
}

TEST_F(LayerUtilsTest, AnUnknownLayerNameIsAnErrorThatChangesNothing) {
    LayerUtils::SetLayer(*parent, 8);
    // The capture starts after the valid call above, so the list compared below holds what the
    // failing call logged.
    Engine::LogCapture log;
    LayerUtils::SetLayer(*parent, "Lava");
    EXPECT_EQ(LayerUtils::GetLayer(*parent), 8);
    EXPECT_EQ(log.Entries(),
              (std::vector<Engine::LogEntry>{
                  {Engine::LogSeverity::Error, "No layer is named \"Lava\"; the layer of \"board\" stays 8"}}));
}

TEST_F(LayerUtilsTest, IsLayerAnyByNumberAndByName) {
    LayerUtils::SetLayer(*parent, 9);
    const Engine::SceneObject& object = parent->GetSceneObject();
    struct NumberCase {
        std::vector<int32_t> layers;
        bool any;
    };
    // An empty list matches nothing. With {8, 9} the match comes from the second entry, so the
    // search must not stop at the first.
    for (const NumberCase& c : {NumberCase{{}, false}, NumberCase{{8}, false}, NumberCase{{8, 9}, true}}) {
        EXPECT_EQ(LayerUtils::IsLayerAny(9, c.layers), c.any);
        EXPECT_EQ(LayerUtils::IsLayerAny(object, c.layers), c.any);
        EXPECT_EQ(LayerUtils::IsLayerAny(*parent, c.layers), c.any);
    }
    struct NameCase {
        std::vector<std::string> layers;
        bool any;
    };
    // The object is on layer 9, which is "Cube". "Field" is a real layer but number 8, and a name
    // without a layer counts as no match.
    for (const NameCase& c :
         {NameCase{{}, false}, NameCase{{"Field", "Nowhere", ""}, false}, NameCase{{"Default", "Cube"}, true}}) {
        EXPECT_EQ(LayerUtils::IsLayerAny(object, c.layers), c.any);
        EXPECT_EQ(LayerUtils::IsLayerAny(*parent, c.layers), c.any);
    }
}

TEST_F(LayerUtilsTest, LayerOfAContactReport) {
    LayerUtils::SetLayer(*child, 8);
    Engine::Collision touch{&child->GetSceneObject(), nullptr, {}, {}};
    EXPECT_EQ(LayerUtils::GetLayer(touch), 8);
    // Destruction takes effect with the frame, so the report still holds its pointer when it is
    // read again.
    scene->Destroy(child->GetSceneObject());
    Frame();
    EXPECT_EQ(LayerUtils::GetLayer(touch), -1) << "the object named by the report is gone";
}

}  // namespace
