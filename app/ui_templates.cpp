#include "app/ui_templates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/comfort_templates.h"
#include "app/ui_nodes.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/rect_mask.h"
#include "engine/rect_transform.h"
#include "engine/scene_object.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/text_anchor.h"
#include "engine/texture2d.h"
#include "ui/level_bar.h"
#include "ui/level_bar_segment.h"
#include "ui/play_controls.h"
#include "ui/readable_card_layout.h"
#include "ui/top_band_layout.h"
#include "ui/touch_area.h"
#include "utilities/alpha_animation/alpha_animated_caption_ui.h"
#include "utilities/alpha_animation/alpha_animated_image.h"
#include "utilities/particles_container.h"

namespace App {
namespace {

using Engine::Vec2;

// A white disc with a soft rim, so the badges behind the level numbers are round.
std::shared_ptr<const Engine::Sprite> DiscSprite() {
    constexpr int32_t size = 128;
    auto texture = std::make_shared<Engine::Texture2D>(size, size);
    const float radius = size * 0.5f - 1.5f;
    // The same mirrored either way, to the last bit: the distances are of halves, held exactly.
    PaintMirroredQuarters(*texture, [radius](int32_t x, int32_t y) {
        const float d =
            std::hypot(static_cast<float>(x) + 0.5f - size * 0.5f, static_cast<float>(y) + 0.5f - size * 0.5f);
        return std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
    });
    return Engine::SpriteOfPainting("Disc", std::move(texture));
}

Engine::Image& FadedImage(Engine::SceneObject& object, Engine::Rgba color) {
    auto& image = object.AddComponent<Engine::Image>();
    image.SetColor(color);
    object.AddComponent<Utilities::AlphaAnimation::AlphaAnimatedImage>();
    return image;
}

Engine::Text& Label(Engine::SceneObject& object, int32_t fontSize, bool faded) {
    auto& text = object.AddComponent<Engine::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    text.SetColor({1, 1, 1, 1});
    if (faded) object.AddComponent<Utilities::AlphaAnimation::AlphaAnimatedCaptionUi>();
    return text;
}

// A frame with an inner fill image that stretches over it; the fill slides one width to the
// left to show less, clipped to the frame by its mask.
void AddSegment(Engine::TemplateLibrary& library) {
    Engine::SceneObject& root = library.CreateTemplate(LevelBarSegmentTemplate);
    root.AddComponent<Engine::RectTransform>().SetSizeDelta({480, 48});
    root.AddComponent<Engine::RectMask>();
    auto& segment = root.AddComponent<UI::LevelBarSegment>();
    segment.levelBarSegmentImage = &FadedImage(root, {1, 1, 1, 1});
    Engine::SceneObject& inner = UiFill(library, "Inner Fill", root).GetSceneObject();
    segment.innerFillImage = &FadedImage(inner, {1, 1, 1, 1});
    // The bar only shows: the fill, slid out under the level's badge, must not catch its taps.
    segment.levelBarSegmentImage->SetRaycastTarget(false);
    segment.innerFillImage->SetRaycastTarget(false);
}

// The canvas with the UI manager; the level bar at the top, the completion text in the middle.
void AddUi(Engine::TemplateLibrary& library, const Settings::SceneSettings& look,
           const std::shared_ptr<const Settings::Chapters>& chapters) {
    Engine::SceneObject& root = library.CreateTemplate(UiTemplate);
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetReferenceResolution({1080, 1920});
    canvas.SetMatchMode(Engine::ScreenMatchMode::Expand);  // sized by the screen's short side
    auto& manager = root.AddComponent<UI::UIManager>();

    // First, so that the level bar draws over its veil.
    Engine::RectTransform& deadEndSign = AddDeadEndSign(library, root, look);

    // Below the top 5 % of the screen, where notches are.
    Engine::SceneObject& barObject =
        UiNode(library, "Level Bar", root, {0.5f, 1}, {0.5f, 1}, {1080, 260}, {0, -120}).GetSceneObject();
    auto& bar = barObject.AddComponent<UI::LevelBar>();
    auto& segments = UiNode(library, "Bar", barObject, Vec2(0.5f), Vec2(0.5f), {0, 0}, {0, 30});
    bar.levelBar = &segments;
    auto& track = UiFill(library, "Segment Area", segments.GetSceneObject());
    track.GetSceneObject().AddComponent<Engine::RectMask>();
    bar.segmentArea = &track;

    // The badges hang on the bar's ends, so they ride out with it as it widens.
    const std::shared_ptr<const Engine::Sprite> disc = DiscSprite();
    auto& prev =
        UiNode(library, "Prev Level Image", segments.GetSceneObject(), {0, 0.5f}, {1, 0.5f}, {140, 140}, {-12, 0});
    bar.prevLevelImage = &FadedImage(prev.GetSceneObject(), look.levelBadgeColor);
    bar.prevLevelImage->SetSprite(disc);
    bar.prevLevelText = &Label(UiFill(library, "Prev Level Text", prev.GetSceneObject()).GetSceneObject(), 72, true);
    // A tap on the level being played opens the level map.
    prev.GetSceneObject().AddComponent<UI::TouchArea>();
    auto& next =
        UiNode(library, "Next Level Image", segments.GetSceneObject(), {1, 0.5f}, {0, 0.5f}, {140, 140}, {12, 0});
    bar.nextLevelImage = &FadedImage(next.GetSceneObject(), look.levelBadgeColor);
    bar.nextLevelImage->SetSprite(disc);
    bar.nextLevelText = &Label(UiFill(library, "Next Level Text", next.GetSceneObject()).GetSceneObject(), 72, true);
    auto& percent =
        UiNode(library, "Progress Percent Text", segments.GetSceneObject(), {0.5f, 0}, {0.5f, 1}, {320, 72}, {0, -16});
    bar.progressPercentText = &Label(percent.GetSceneObject(), 52, true);
    manager.levelBar = &bar;

    // The completion stands on a card in the middle of the screen, so that its words never lie on
    // the board's pieces: the text at the top, the result line and the stars under it (added with
    // the controls). The holder sizes the card for the screen; the card starts hidden and at scale
    // 0, as the completion sequence leaves it.
    constexpr Vec2 kCardSize{1000, 600};
    auto& holder = UiNode(library, "Level Complete Holder", root, Vec2(0.5f), Vec2(0.5f), kCardSize);
    auto& cardLayout = holder.GetSceneObject().AddComponent<UI::ReadableCardLayout>();
    cardLayout.cardSize = kCardSize;
    cardLayout.smallestFontSize = CompletionResultFontSize;
    auto& card = UiFill(library, "Level Complete Card", holder.GetSceneObject());
    auto& cardImage = card.GetSceneObject().AddComponent<Engine::Image>();
    cardImage.SetSprite(RoundedSprite());
    cardImage.SetType(Engine::ImageType::Sliced);
    cardImage.SetColor(look.completionCardColor);
    cardImage.SetRaycastTarget(false);
    card.GetSceneObject().SetActive(false);
    card.GetTransform().SetLocalScale(Engine::Vec3(0));
    manager.levelCompleteCard = &card;
    auto& text =
        UiNode(library, "Level Complete Text", card.GetSceneObject(), {0.5f, 1}, {0.5f, 1}, {960, 200}, {0, -30});
    manager.levelCompleteText = &Label(text.GetSceneObject(), 112, false);
    manager.levelCompleteText->SetText(look.levelCompleteText);
    manager.reducedMotionTimeScale = look.reducedMotionTimeScale;

    AddComfortTemplates(library, root, text.GetSceneObject(), deadEndSign, look, chapters, disc);

    // Badges from 30 under the bar node's top (the bar's centre at 100, the badges 140 across)
    // to the percentage's foot at 208; the badges stand 12 + 140 out beyond each end of the bar.
    auto& band = root.AddComponent<UI::TopBandLayout>();
    band.levelBarNode = barObject.GetComponent<Engine::RectTransform>();
    band.levelBar = &bar;
    band.barTop = 30;
    band.barBottom = 208;
    band.barEnds = 2 * (140 + 12);
    const UI::PlayControls& controls = *root.GetComponent<UI::PlayControls>();
    band.stakes = controls.stakesText.Get()->GetSceneObject().GetComponent<Engine::RectTransform>();
    band.stakesFontSize = static_cast<float>(controls.stakesText.Get()->FontSize());
    band.bestText = controls.bestText.Get()->GetSceneObject().GetComponent<Engine::RectTransform>();
    band.restartButton = controls.restartButton;
    band.undoButton = controls.undoButton;
    band.hintButton = controls.hintButton;
    band.settingsButton = controls.settingsButton;
    band.minimumInches = look.controlMinimumInches;
    band.minimumPoints = look.controlMinimumPoints;
    band.gapPoints = look.controlGapPoints;
}

Engine::ParticleSystem& Confetti(Engine::SceneObject& object, Engine::Rgba color) {
    auto& system = object.AddComponent<Engine::ParticleSystem>();
    Engine::ParticleMain& main = system.Main();
    main.duration = 1;
    main.looping = false;
    main.startLifetime = {1.2f, 1.8f};
    main.startSpeed = {3, 6};
    main.startSize = {0.08f, 0.16f};
    main.startColor = color;
    main.gravityModifier = 0.6f;
    system.Emission().rateOverTime = 0;
    system.Emission().bursts = {{0, 40}};
    system.Shape().type = Engine::ParticleShapeType::Sphere;
    system.Shape().radius = 0.2f;
    system.ColorOverLifetime().enabled = true;
    system.ColorOverLifetime().color = Engine::Gradient({{Engine::Rgba{1, 1, 1, 1}, 0}}, {{1, 0}, {1, 0.7f}, {0, 1}});
    return system;
}

// A short burst of confetti in two colours, the second emitter under the first. It lives in the
// world: the assembly places it in front of the game camera.
void AddParticles(Engine::TemplateLibrary& library, const Settings::SceneSettings& look) {
    Engine::SceneObject& root = library.CreateTemplate(LevelCompleteParticlesTemplate);
    auto& container = root.AddComponent<Utilities::ParticlesContainer>();
    Engine::SceneObject& first = library.CreateTemplate("Confetti", &root.GetTransform());
    Engine::ParticleSystem& warm = Confetti(first, look.confettiColor);
    Confetti(library.CreateTemplate("Confetti Second Colour", &first.GetTransform()), look.confettiSecondColor);
    container.particleSystems = {&warm};
}

}  // namespace

void AddUiTemplates(Engine::TemplateLibrary& library, const Settings::SceneSettings& look,
                    const std::shared_ptr<const Settings::Chapters>& chapters) {
    AddSegment(library);
    AddUi(library, look, chapters);
    AddParticles(library, look);
}

UI::UIManager& PlaceUi(Engine::Scene& scene, const Engine::TemplateLibrary& library,
                       std::shared_ptr<const Settings::LevelBarSettings> barSettings) {
    UI::UIManager& manager = *scene.Instantiate(*library.Find(UiTemplate)).GetComponent<UI::UIManager>();
    UI::LevelBar& bar = *manager.levelBar;
    const std::string segmentName = barSettings ? barSettings->LevelBarSegmentPrefab() : std::string();
    const Engine::SceneObject* segment = library.Find(segmentName);
    if (segment && segment->GetComponent<UI::LevelBarSegment>()) {
        bar.segmentTemplate = segment->GetComponent<UI::LevelBarSegment>();
    } else {
        Engine::Log::Error("UI templates: no level bar segment template is called \"" + segmentName + "\".");
    }
    bar.levelBarSettings = std::move(barSettings);
    manager.levelCompleteParticles =
        scene.Instantiate(*library.Find(LevelCompleteParticlesTemplate)).GetComponent<Utilities::ParticlesContainer>();
    return manager;
}

}  // namespace App
