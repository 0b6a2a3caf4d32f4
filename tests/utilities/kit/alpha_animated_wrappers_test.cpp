// The alpha-animated wrappers of the kit: world meshes, sprites, world texts and particles fade
// and recolour through the same colour animations as the interface's images and texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "engine/text_mesh.h"
#include "tests/common/toolkit_test.h"
#include "utilities/alpha_animation/alpha_animated_caption_ui.h"
#include "utilities/alpha_animation/alpha_animated_image.h"
#include "utilities/alpha_animation/color_animation.h"
#include "utilities/kit/alpha_animation/alpha_animated_caption.h"
#include "utilities/kit/alpha_animation/alpha_animated_mesh.h"
#include "utilities/kit/alpha_animation/alpha_animated_particles.h"
#include "utilities/kit/alpha_animation/alpha_animated_sprite.h"

using Engine::Rgba;
using Engine::SceneObject;
using namespace Utilities::AlphaAnimation;

namespace {

using AlphaAnimatedWrappersTest = Testing::ToolkitTest;

// Compares channel by channel with a small tolerance, since blended colours are float results and
// need not be bit-equal.
void ExpectColor(Rgba actual, Rgba expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// Switching by the flag: off at 0, on above 0 only if the fade switched it off.
TEST_F(AlphaAnimatedWrappersTest, FadingToZeroSwitchesImagesTextsAndMeshesOffAndFadingInSwitchesThemOn) {
    // The wrappers sit on a root and its children, so one call on the root's transform has to
    // reach the whole tree.
    SceneObject& root = scene->CreateObject("root");
    auto& image = root.AddComponent<Engine::Image>();
    root.AddComponent<AlphaAnimatedImage>();
    SceneObject& label = scene->CreateObject("label", &root.GetTransform());
    auto& text = label.AddComponent<Engine::Text>();
    label.AddComponent<AlphaAnimatedCaptionUi>();
    SceneObject& mesh = scene->CreateObject("mesh", &root.GetTransform());
    auto& renderer = mesh.AddComponent<Engine::MeshRenderer>();
    auto& meshWrapper = mesh.AddComponent<AlphaAnimatedMesh>();
    SceneObject& other = scene->CreateObject("switched off by other code", &root.GetTransform());
    auto& otherImage = other.AddComponent<Engine::Image>();
    other.AddComponent<AlphaAnimatedImage>();
    // Disabled before any fade runs. The fade to zero finds it already off, and must not later
    // claim it as something it switched off itself.
    otherImage.SetEnabled(false);

    // Without a duration the alpha is applied inside the call, which is why the checks follow with
    // no frame in between.
    ColorAnimation::AnimateAlpha(root.GetTransform(), 0);
    EXPECT_FALSE(image.Enabled());
    EXPECT_FALSE(text.Enabled());
    EXPECT_FALSE(renderer.Enabled());
    EXPECT_FALSE(otherImage.Enabled());
    Frame();

    // The first step is taken in the call itself: a fixture frame lasts 0.125 s, and 0.125 / 0.25
    // brings the alpha from 0 to 0.5. Any alpha above 0 is enough to switch the components on
    // again, so they are enabled long before the fade ends.
    ColorAnimation::AnimateAlpha(root.GetTransform(), 1, 0.25f);
    EXPECT_TRUE(image.Enabled());
    EXPECT_TRUE(text.Enabled());
    EXPECT_TRUE(renderer.Enabled());
    EXPECT_FALSE(otherImage.Enabled()) << "the fade never switched it off, so it does not switch it on";
    EXPECT_FLOAT_EQ(renderer.DrawnMaterial()->Color().a, 0.5f) << "the renderer's own material copy";
    // The wrapper must report the same alpha as the material being drawn, because it is the
    // wrapper's colour that callers read.
    EXPECT_FLOAT_EQ(meshWrapper.Color().a, 0.5f);
}

TEST_F(AlphaAnimatedWrappersTest, SpritesAndWorldTextsAreRecolouredAndMeshesLeaveTheSharedMaterialAlone) {
    SceneObject& root = scene->CreateObject("root");
    auto& sprite = root.AddComponent<Engine::SpriteRenderer>();
    root.AddComponent<AlphaAnimatedSprite>();
    SceneObject& caption = scene->CreateObject("caption", &root.GetTransform());
    auto& textMesh = caption.AddComponent<Engine::TextMesh>();
    caption.AddComponent<AlphaAnimatedCaption>();
    SceneObject& mesh = scene->CreateObject("mesh", &root.GetTransform());
    // The test keeps its own pointer to the shared material so that it can look at it after the
    // animations have run.
    auto shared = std::make_shared<Engine::Material>();
    mesh.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(shared);
    mesh.AddComponent<AlphaAnimatedMesh>();

    // The colour goes in with alpha 0 and the alpha is set by a second call. The result, green at
    // 0.5, shows that the alpha animation leaves red, green and blue as it found them.
    ColorAnimation::AnimateColor(root.GetTransform(), Rgba{0, 1, 0, 0});
    ColorAnimation::AnimateAlpha(root.GetTransform(), 0.5f);
    ExpectColor(sprite.Color(), {0, 1, 0, 0.5f});
    ExpectColor(textMesh.Color(), {0, 1, 0, 0.5f});
    EXPECT_TRUE(sprite.Enabled()) << "sprites are not switched";
    // Still white and opaque: the mesh wrapper must not write to the shared material, or every
    // other renderer using it would be recoloured too.
    ExpectColor(shared->Color(), {1, 1, 1, 1});
}

// Only the inner alpha keys change; the alpha read is the second key's.
TEST_F(AlphaAnimatedWrappersTest, ParticlesFadeTheInnerAlphaKeysOfTheirGradient) {
    SceneObject& object = scene->CreateObject("particles");
    auto& system = object.AddComponent<Engine::ParticleSystem>();
    auto& wrapper = object.AddComponent<AlphaAnimatedParticles>();
    // Alpha keys are written as alpha, then time, so the inner keys are 0.8 at 0.3 and 0.7 at 0.6.
    // The mode starts as Fixed so that the later check on the mode can see a change.
    system.ColorOverLifetime().color = Engine::Gradient(
        {{Rgba{0.2f, 0.4f, 0.6f, 1}, 0}}, {{1, 0}, {0.8f, 0.3f}, {0.7f, 0.6f}, {0.1f, 1}}, Engine::GradientMode::Fixed);
    // The colour read is put together from two places: red, green and blue from the colour key,
    // alpha from the second alpha key, hence 0.8 and not the first key's 1.
    ExpectColor(wrapper.Color(), {0.2f, 0.4f, 0.6f, 0.8f});

    // The red asked for here does not arrive: the last check on the colour key still finds 0.2,
    // 0.4, 0.6. For particles only the alpha is animated.
    ColorAnimation::AnimateColor(wrapper, Rgba{1, 0, 0, 1});
    ColorAnimation::AnimateAlpha(wrapper, 0.25f);
    const Engine::Gradient& gradient = system.ColorOverLifetime().color;
    std::vector<float> alphas;
    for (const auto& key : gradient.AlphaKeys()) alphas.push_back(key.alpha);
    // Both inner keys take the same value, 0.25, so their earlier difference (0.8 and 0.7) is
    // lost. The ends keep 1 and 0.1, which preserves how a particle appears and vanishes.
    EXPECT_EQ(alphas, (std::vector<float>{1, 0.25f, 0.25f, 0.1f}));
    // The gradient was Fixed before the animations and is Blend after them, so a caller that needs
    // Fixed has to set it again.
    EXPECT_EQ(gradient.Mode(), Engine::GradientMode::Blend);
    ExpectColor(gradient.ColorKeys().front().color, {0.2f, 0.4f, 0.6f, 1});

    // With two keys there is no inner key to change. Fading to 0 leaves both alphas alone, and the
    // alpha read back is still the second key's 0.5, not the 0 that was asked for.
    system.ColorOverLifetime().color = Engine::Gradient({{Rgba{1, 1, 1, 1}, 0}}, {{1, 0}, {0.5f, 1}});
    ColorAnimation::AnimateAlpha(wrapper, 0);
    EXPECT_FLOAT_EQ(system.ColorOverLifetime().color.AlphaKeys()[0].alpha, 1);
    EXPECT_FLOAT_EQ(system.ColorOverLifetime().color.AlphaKeys()[1].alpha, 0.5f);
    EXPECT_FLOAT_EQ(wrapper.Color().a, 0.5f);
}

// A clone must drive its own component, never the template's.

}  // namespace
