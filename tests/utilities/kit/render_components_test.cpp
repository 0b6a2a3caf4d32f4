/*
 * Runs small visual components in a live scene and checks what they leave on a renderer, an image
 * or the global fog switch. Components with settings are built on an inactive object, configured,
 * and then activated, because they act as soon as they are enabled. Frames are stepped by hand,
 * which makes the colour steps predictable. The texture helpers at the end work on a bare material
 * without a scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/camera.h"
#include "engine/image.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/render_settings.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "tests/common/scene_fixture.h"
#include "utilities/kit/button_sprite_swapper.h"
#include "utilities/kit/engine/toggle.h"
#include "utilities/kit/material_color_changer.h"
#include "utilities/kit/material_utils.h"
#include "utilities/kit/no_fog.h"

using Engine::Rgba;

namespace {

class RenderComponentsTest : public Testing::SceneTest {
protected:
    // Returns a changer whose object is still inactive; the caller activates it. Overwrites shared
    // and renderer, so a test can follow one changer at a time.
    Utilities::MaterialColorChanger& Changer(float speed) {
        Engine::SceneObject& object = scene->CreateObject("changer");
        object.SetActive(false);
        shared = std::make_shared<Engine::Material>();
        renderer = &object.AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(shared);
        auto& changer = object.AddComponent<Utilities::MaterialColorChanger>();
        // A ramp from black at 0 to white at 1 makes the red channel equal to the position in the
        // gradient.
        changer.colorGradient = Engine::Gradient({{Rgba{0, 0, 0, 1}, 0}, {Rgba{1, 1, 1, 1}, 1}}, {{1, 0}});
        changer.colorChangeSpeed = speed;
        return changer;
    }
    float Red() const { return renderer->DrawnMaterial()->Color().r; }

    std::shared_ptr<Engine::Material> shared;
    Engine::MeshRenderer* renderer = nullptr;
};

// At 2 positions a second and 0.125 s a frame: 0.25 per frame, the end held a frame, then over.
TEST_F(RenderComponentsTest, ColorChangerCyclesThroughItsGradientAndRestartsOnEveryEnabling) {
    Frame();
    auto& changer = Changer(2);
    changer.GetSceneObject().SetActive(true);
    // Read before another frame runs, and already 0.25: enabling takes the first step itself. The
    // steps are exact binary fractions, so the list can be compared without a tolerance.
    std::vector<float> reds{Red()};
    for (int i = 0; i < 6; ++i) {
        Frame();
        reds.push_back(Red());
    }
    EXPECT_EQ(reds, (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 0, 0.25f, 0.5f}));
    EXPECT_EQ(shared->Color(), (Rgba{1, 1, 1, 1})) << "only the renderer's own copy changes";

    // Stopped at position 0.5. If enabling resumed instead of restarting, the reading below would
    // be 0.75.
    changer.SetEnabled(false);
    Frames(3);
    EXPECT_FLOAT_EQ(Red(), 0.5f) << "disabling stops it";
    changer.SetEnabled(true);
    EXPECT_FLOAT_EQ(Red(), 0.25f) << "enabling starts again from the beginning";
}

// Zero speed must neither divide by zero nor drift: after five frames the colour is still the one
// at position 0.
TEST_F(RenderComponentsTest, ColorChangerAtSpeedZeroHoldsTheStartColour) {
    Frame();
    auto& changer = Changer(0);
    changer.GetSceneObject().SetActive(true);
    Frames(5);
    EXPECT_EQ(Red(), 0);
}

// The first swapper is given no toggle and still follows the one on its own object. Its sprites
// must be assigned before activation.
TEST_F(RenderComponentsTest, SpriteSwapperFollowsItsToggleFromTheFirstChangeOn) {
    auto on = std::make_shared<Engine::Sprite>();
    auto off = std::make_shared<Engine::Sprite>();
    auto original = std::make_shared<Engine::Sprite>();
    Engine::SceneObject& object = scene->CreateObject("button");
    object.SetActive(false);
    auto& image = object.AddComponent<Engine::Image>();
    image.SetSprite(original);
    auto& toggle = object.AddComponent<Engine::Toggle>();
    auto& swapper = object.AddComponent<Utilities::ButtonSpriteSwapper>();
    swapper.buttonOn = on;
    swapper.buttonOff = off;
    object.SetActive(true);
    // Activation alone leaves the sprite as it was, even though the toggle has a state. Only a
    // change of the toggle swaps it.
    EXPECT_EQ(image.GetSprite(), original);
    toggle.SetIsOn(true);
    EXPECT_EQ(image.GetSprite(), on);
    toggle.SetIsOn(false);
    EXPECT_EQ(image.GetSprite(), off);

    // A toggle that outlives the swapper no longer calls it.
    Engine::SceneObject& other = scene->CreateObject("other");
    auto& otherImage = other.AddComponent<Engine::Image>();
    other.SetActive(false);
    auto& remote = other.AddComponent<Utilities::ButtonSpriteSwapper>();
    // This swapper sits on a different object from the toggle, so it can be destroyed while the
    // toggle lives on.
    remote.toggle = &toggle;
    remote.buttonOn = on;
    other.SetActive(true);
    scene->Destroy(remote);
    // Destroy takes effect as the frame runs, so the subscription is gone only after this.
    Frame();
    toggle.SetIsOn(true);
    EXPECT_EQ(otherImage.GetSprite(), nullptr);
    // The one subscriber left is the first swapper.
    EXPECT_EQ(toggle.ValueChanged.Count(), 1u);
}

TEST_F(RenderComponentsTest, NoFogSwitchesFogOffOnlyWhileItsCameraRenders) {
    // Fog has to be on before the component starts, because the remembered value is what gets
    // restored after rendering.
    Engine::RenderSettings::SetFog(true);
    auto& camera = scene->CreateObject("camera").AddComponent<Engine::Camera>();
    camera.GetSceneObject().AddComponent<Utilities::NoFog>();
    Frame();  // started: it remembers the fog switch
    // The camera events are raised by hand, so the state between them can be inspected without
    // drawing anything.
    camera.PreRender.Raise();
    EXPECT_FALSE(Engine::RenderSettings::Fog());
    camera.PostRender.Raise();
    EXPECT_TRUE(Engine::RenderSettings::Fog());
}

// Offset and scale start with four different numbers, so a setter that touched the wrong
// coordinate or the wrong property would show. The scale goes from (3, 4) to (3, 7) and then to
// (8, 7).
TEST(MaterialUtils, EachSetterChangesOneCoordinateOnly) {
    Engine::Material material;
    material.SetMainTextureOffset({1, 2});
    material.SetMainTextureScale({3, 4});
    Utilities::MaterialUtils::SetTextureOffsetX(material, 5);
    Utilities::MaterialUtils::SetTextureOffsetY(material, 6);
    Utilities::MaterialUtils::SetTextureScaleY(material, 7);
    EXPECT_EQ(material.MainTextureOffset(), Engine::Vec2(5, 6));
    EXPECT_EQ(material.MainTextureScale(), Engine::Vec2(3, 7));
    Utilities::MaterialUtils::SetTextureScaleX(material, 8);
    EXPECT_EQ(material.MainTextureScale(), Engine::Vec2(8, 7));
}

}  // namespace
