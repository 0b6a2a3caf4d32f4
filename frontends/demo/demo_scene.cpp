/*
 * Builds a fixed scene from engine objects: a camera, a board, confetti, a floor sign and a level
 * bar. BuildDemoScene calls one builder for each part, and these lean on small helpers, Block for
 * cubes in the world, Node and Label for interface elements. Tiles, cubes and the player all get
 * their places from CellPosition. After building, DemoSlider is what still runs here, moving the
 * player block each frame.
 */
#include "frontends/demo/demo_scene.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_system.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/text_mesh.h"
#include "engine/texture2d.h"
#include "engine/trail_renderer.h"
#include "engine/transform.h"

namespace Demo {

namespace {

using Engine::Rgba;
using Engine::Vec2;
using Engine::Vec3;

constexpr int kColumns = 5;
constexpr int kRows = 6;
// 1 floor, 0 hole.
constexpr int kLayout[kRows][kColumns] = {
    {1, 1, 1, 1, 1}, {1, 1, 0, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 0}, {0, 1, 1, 1, 1}, {1, 1, 1, 1, 1},
};

const Rgba kBackground{0.78f, 0.86f, 0.95f, 1};
const Rgba kTile{0.95f, 0.96f, 0.99f, 1};
const Rgba kOutline{0.66f, 0.73f, 0.86f, 1};
const Rgba kUnderlay{0.36f, 0.52f, 0.88f, 1};
const Rgba kPlayer{1.0f, 0.45f, 0.18f, 1};
const Rgba kCube{0.16f, 0.30f, 0.62f, 1};
const Rgba kBadge{0.36f, 0.52f, 0.88f, 1};
const Rgba kBarBack{1, 1, 1, 0.85f};

// Centres the board on the origin with cells one unit apart. Columns run along X from -2 to 2;
// rows run against Z, so j = 0 lies at 2.5, farthest from the camera, and j = 5 at -2.5.
Vec3 CellPosition(int i, int j) {
    return {static_cast<float>(i) + 0.5f - kColumns * 0.5f, 0, kRows * 0.5f - static_cast<float>(j) - 0.5f};
}

// Slides its object between two cells and back, easing in and out, so the trail has a path.
class DemoSlider final : public Engine::Cloneable<DemoSlider> {
public:
    DemoSlider(Vec3 from, Vec3 to) : from(from), to(to) {}
    void Update() override {
        elapsed += GetScene()->DeltaTime();
        // Two legs make one cycle, the second mirrored: at 1.8 seconds phase is 1.5 and t is 0.5,
        // on the way back. The easing curve has zero slope at both ends, so the block slows into
        // each turn.
        const float phase = std::fmod(elapsed / kLegSeconds, 2.0f);
        const float t = phase < 1 ? phase : 2 - phase;
        GetTransform().SetPosition(glm::mix(from, to, t * t * (3 - 2 * t)));
    }

private:
    static constexpr float kLegSeconds = 1.2f;
    Vec3 from;
    Vec3 to;
    float elapsed = 0;
};

std::shared_ptr<Engine::Texture2D> OutlineTexture() {
    auto texture = std::make_shared<Engine::Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool edge = x == 0 || y == 0 || x == 63 || y == 63;
            texture->SetPixel(x, y, edge ? kOutline : kTile);
        }
    }
    texture->Apply();
    return texture;
}

// A white disc with a soft rim, for round badges.
std::shared_ptr<const Engine::Sprite> DiscSprite() {
    constexpr int size = 128;
    auto texture = std::make_shared<Engine::Texture2D>(size, size);
    // The margin of 1.5 pixels leaves the outermost pixels fully transparent, so clamping at the
    // border repeats nothing visible.
    const float radius = size * 0.5f - 1.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - size * 0.5f, y + 0.5f - size * 0.5f);
            // Coverage falls from 1 to 0 over one pixel around the radius of 62.5: a pixel centre
            // 62 away is opaque, one at 62.5 is half clear and one at 63 is clear.
            const float alpha = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            texture->SetPixel(x, y, {1, 1, 1, alpha});
        }
    }
    texture->SetWrap(Engine::WrapMode::Clamp);
    texture->Apply();
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->name = "Disc";
    sprite->texture = texture;
    sprite->rect = {0, 0, size, size};
    return sprite;
}

// The block has no parent, so its position and local scale are world values.
Engine::SceneObject& Block(Engine::Scene& scene, const std::string& name, Vec3 position, Vec3 scale,
                           std::shared_ptr<Engine::Material> material, bool receiveShadows) {
    Engine::SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMesh(Engine::Mesh::UnitCube());
    renderer.SetSharedMaterial(std::move(material));
    renderer.SetReceiveShadows(receiveShadows);
    return object;
}

std::shared_ptr<Engine::Material> Colored(const std::string& name, Rgba color) {
    auto material = std::make_shared<Engine::Material>(name);
    material->SetColor(color);
    return material;
}

void BuildBoard(Engine::Scene& scene) {
    auto tile = std::make_shared<Engine::Material>("Tile");
    tile->SetMainTexture(OutlineTexture());
    auto underlay = Colored("Underlay", kUnderlay);
    constexpr float h = 1.3f;
    for (int i = 0; i < kColumns; ++i) {
        for (int j = 0; j < kRows; ++j) {
            // The table is written row by row, so j comes first. A hole gets neither tile nor
            // slab.
            if (!kLayout[j][i]) continue;
            const Vec3 p = CellPosition(i, j);
            Block(scene, "Tile", p, Vec3(1), tile, true);
            // The slab is 1.3 high and centred 0.151 below the tile, so its top sits at 0.499,
            // just under the tile's 0.5, and its bottom at -0.801. The extra 0.001 in width puts
            // its sides just outside the tile's, so the two have no coinciding faces to flicker.
            Block(scene, "Slab", p + Vec3(0, (h - 1) * -0.5f - 0.001f, 0), Vec3(1.001f, h, 1.001f), underlay, false);
        }
    }
    auto player = Colored("Player", kPlayer);
    // One unit up: a unit cube centred at 1 has its bottom at 0.5, on the tile's top.
    const Vec3 lift(0, 1, 0);
    Engine::SceneObject& block = Block(scene, "Player", CellPosition(0, 2) + lift, Vec3(1), player, true);
    // Both ends lie in row 2, which has no holes, so the block slides over floor all the way, from
    // x = -2 to x = 1.
    block.AddComponent<DemoSlider>(CellPosition(0, 2) + lift, CellPosition(3, 2) + lift);
    auto& trail = block.AddComponent<Engine::TrailRenderer>();
    trail.SetColor({1.0f, 0.62f, 0.40f, 0.85f});
    trail.SetWidthCurve(Engine::Curve::Linear(0, 0.5f, 1, 0.0f));
    // Longer than one leg of 1.2 seconds, so after a turn the ribbon still holds part of the way
    // out.
    trail.SetTime(2);
    auto cube = Colored("Cube", kCube);
    for (auto [i, j] : {std::pair{3, 1}, std::pair{2, 4}, std::pair{4, 5}}) {
        Block(scene, "Cube", CellPosition(i, j) + Vec3(0, 1, 0), Vec3(1), cube, true);
    }
}

void BuildConfetti(Engine::Scene& scene) {
    Engine::SceneObject& object = scene.CreateObject("Confetti");
    object.GetTransform().SetPosition({0, 3.5f, 1.5f});
    object.GetTransform().SetEulerAngles({-90, 0, 0});
    auto& particles = object.AddComponent<Engine::ParticleSystem>();
    Engine::ParticleMain& main = particles.Main();
    main.startLifetime = {1.6f, 2.2f};
    main.startSpeed = {2.5f, 4.5f};
    main.startSize = {0.12f, 0.2f};
    main.gravityModifier = 0.35f;
    main.looping = true;
    main.duration = 1.5f;
    particles.Emission().rateOverTime = 40;
    particles.Shape().angle = 35;
    particles.Shape().radius = 0.3f;
    particles.ColorOverLifetime().enabled = true;
    // Colours run over a particle's life; the alpha keys hold full opacity until 0.7 of it and
    // then fade to nothing, so pieces do not vanish abruptly.
    particles.ColorOverLifetime().color = Engine::Gradient(
        {{{1.0f, 0.8f, 0.25f, 1}, 0}, {{1.0f, 0.4f, 0.5f, 1}, 0.5f}, {{0.4f, 0.8f, 1.0f, 1}, 1}},
        {{1, 0}, {1, 0.7f}, {0, 1}});
    particles.SetSharedMaterial(Colored("Confetti", {1, 1, 1, 1}));
    particles.Play();
}

// Says on the floor in front of the board what this scene is.
void BuildFloorSign(Engine::Scene& scene) {
    Engine::SceneObject& object = scene.CreateObject("Floor Sign");
    // Level with the tile tops and 0.9 in front of the board's near edge at z = -3; the 90 degree
    // turn lays the text flat.
    object.GetTransform().SetPosition({0, 0.5f, -kRows * 0.5f - 0.9f});
    object.GetTransform().SetEulerAngles({90, 0, 0});
    auto& sign = object.AddComponent<Engine::TextMesh>();
    sign.SetText("DEMO SCENE");
    sign.SetFontSize(40);
    sign.SetCharacterSize(0.016f);
    sign.SetColor(kUnderlay);
}

Engine::SceneObject& Node(Engine::Scene& scene, const std::string& name, Engine::Transform& parent, Vec2 anchor,
                          Vec2 position, Vec2 size) {
    Engine::SceneObject& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<Engine::RectTransform>();
    // Both anchors get the same point, so the element hangs from one spot of its parent instead of
    // stretching with it.
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

void Label(Engine::Scene& scene, const std::string& name, Engine::Transform& parent, Vec2 anchor, Vec2 position,
           Vec2 size, std::string text, int fontSize) {
    auto& label = Node(scene, name, parent, anchor, position, size).AddComponent<Engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetAlignment(Engine::TextAnchor::MiddleCenter);
}

void BuildLevelBar(Engine::Scene& scene) {
    Engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    canvas.SetReferenceResolution({1080, 1920});
    canvas.SetMatchMode(Engine::ScreenMatchMode::Expand);
    Engine::Transform& root = canvasObject.GetTransform();
    const auto disc = DiscSprite();

    Engine::Transform& bar = Node(scene, "Level Bar", root, {0.5f, 1}, {0, -230}, {560, 120}).GetTransform();
    auto& back = Node(scene, "Segment", bar, {0.5f, 0.5f}, {0, 0}, {400, 44}).AddComponent<Engine::Image>();
    back.SetColor(kBarBack);
    auto& fill = Node(scene, "Fill", bar, {0.5f, 0.5f}, {0, 0}, {400, 44}).AddComponent<Engine::Image>();
    fill.SetColor(kPlayer);
    fill.SetType(Engine::ImageType::Filled);
    // Kept in step by hand with the "40%" label below; nothing links the two.
    fill.SetFillAmount(0.4f);
    // A badge is 120 wide and centred 250 from the middle, so its inner edge at 190 overlaps the
    // segment's end at 200 and leaves no gap.
    for (auto [name, x, number] : {std::tuple{"Current", -250.0f, "1"}, std::tuple{"Next", 250.0f, "2"}}) {
        Engine::SceneObject& badge = Node(scene, name, bar, {0.5f, 0.5f}, {x, 0}, {120, 120});
        auto& image = badge.AddComponent<Engine::Image>();
        image.SetSprite(disc);
        image.SetColor(kBadge);
        Label(scene, std::string(name) + " Number", badge.GetTransform(), {0.5f, 0.5f}, {0, 0}, {120, 120}, number, 64);
    }
    Label(scene, "Percent", bar, {0.5f, 0.5f}, {0, -80}, {300, 60}, "40%", 48);
}

}  // namespace

void BuildDemoScene(Engine::Scene& scene) {
    Engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.SetBackgroundColor(kBackground);
    camera.SetFieldOfView(60);
    // From 9.2 up and 7.2 back, a pitch of 55 degrees brings the forward axis to y = 0 near z =
    // -0.8, a little short of the board's centre.
    cameraObject.GetTransform().SetPosition({0, 9.2f, -7.2f});
    cameraObject.GetTransform().SetEulerAngles({55, 0, 0});
    BuildBoard(scene);
    BuildConfetti(scene);
    BuildFloorSign(scene);
    BuildLevelBar(scene);
}

}  // namespace Demo
