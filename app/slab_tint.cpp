/*
 * Subscribes to the manager's level-built event in Awake, recolours the slabs found in the current
 * scene each time it fires, and unsubscribes in OnDestroy.
 */
#include "app/slab_tint.h"

#include <string>

#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "game/field_generator.h"
#include "game/field_part.h"

namespace App {

void SlabTint::Awake() {
    const Engine::Ref<SlabTint> self(this);
    // Needs gameManager set before Awake: without it nothing subscribes and the slabs keep their
    // colour.
    if (Game::GameManager* manager = gameManager.Get()) {
        builtSubscription = manager->LevelBuilt().Subscribe([self] {
            if (SlabTint* tint = self.Get()) tint->OnLevelBuilt();
        });
    }
}

void SlabTint::OnDestroy() {
    if (Game::GameManager* manager = gameManager.Get()) manager->LevelBuilt().Unsubscribe(builtSubscription);
}

void SlabTint::OnLevelBuilt() {
    Engine::Scene* scene = Engine::Scene::Current();
    if (!scene) return;
    for (Game::FieldPart* part : scene->FindObjectsOfType<Game::FieldPart>()) {
        const Engine::Transform* parent = part->GetTransform().Parent();
        // Only the direct parent's name marks a slab; parts without a parent or under another are
        // left alone.
        if (!parent || parent->GetSceneObject().Name() != Game::FieldGenerator::UnderlayingFieldName) continue;
        Engine::MeshRenderer* renderer = part->Renderer();
        // Changes the shared material in place, so slabs sharing one just get the same colour
        // again.
        if (renderer && renderer->SharedMaterial()) renderer->SharedMaterial()->SetColor(slabColor);
    }
}

}  // namespace App
