/*
 * Repaints the board whenever the game manager reports a level built. The handler finds the
 * current level's chapter, sets the cube and background colours, then goes through the scene's
 * field parts, tinting slabs and texturing floor tiles. Floor textures are kept by chapter index,
 * so later boards of a chapter reuse the one already made.
 */
#include "app/chapter_look.h"

#include "engine/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "game/field_generator.h"
#include "game/field_part.h"

namespace App {

void ChapterLook::Awake() {
    const Engine::Ref<ChapterLook> self(this);
    if (Game::GameManager* manager = gameManager.Get()) {
        // The callback holds a Ref and checks it on each call, rather than relying on a bare this
        // pointer.
        builtSubscription = manager->LevelBuilt().Subscribe([self] {
            if (ChapterLook* look = self.Get()) look->OnLevelBuilt();
        });
    }
}

void ChapterLook::OnDestroy() {
    if (Game::GameManager* manager = gameManager.Get()) manager->LevelBuilt().Unsubscribe(builtSubscription);
}

const Settings::Chapter* ChapterLook::Shown() const {
    const Game::GameManager* manager = gameManager.Get();
    if (!chapters || chapters->list.empty() || !manager) return nullptr;
    return &chapters->list[chapters->IndexOf(manager->LevelNumber())];
}

void ChapterLook::OnLevelBuilt() {
    Engine::Scene* scene = Engine::Scene::Current();
    if (!scene) return;
    const Settings::Chapter* chapter = Shown();
    std::shared_ptr<Engine::Texture2D> floor;
    if (chapter) {
        const size_t index = chapters->IndexOf(gameManager->LevelNumber());
        // Keeps the textures made so far and adds empty slots, which the test below fills on a
        // chapter's first board.
        floorTextures.resize(chapters->list.size());
        if (!floorTextures[index])
            floorTextures[index] = Game::FieldGenerator::FieldTexture(chapter->floorColor, chapter->floorOutlineColor);
        floor = floorTextures[index];
        if (cubeMaterial) cubeMaterial->SetColor(chapter->cubeColor);
        if (Engine::Camera* view = camera.Get()) {
            view->SetBackgroundColor(chapter->backgroundBottomColor);
            view->SetBackgroundTopColor(chapter->backgroundTopColor);
        }
    }
    for (Game::FieldPart* part : scene->FindObjectsOfType<Game::FieldPart>()) {
        Engine::MeshRenderer* renderer = part->Renderer();
        if (!renderer || !renderer->SharedMaterial()) continue;
        const Engine::Transform* parent = part->GetTransform().Parent();
        // Slabs are told from floor tiles only by their parent's name, so the generator must keep
        // parenting them under that node.
        if (parent && parent->GetSceneObject().Name() == Game::FieldGenerator::UnderlayingFieldName) {
            renderer->SharedMaterial()->SetColor(chapter ? chapter->slabColor : slabColor);
        } else if (floor) {
            // Without a chapter, floor stays null and the tiles keep the texture they have.
            renderer->SharedMaterial()->SetMainTexture(floor);
        }
    }
}

}  // namespace App
