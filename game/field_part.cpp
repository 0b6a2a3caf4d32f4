/*
 * Carries a grid piece through its pooled life. Awake finds the renderer that the shadow, bounds
 * and material calls depend on. Initialize then records the cell and flags and locks itself until
 * OnDisable opens it for the next user.
 */
#include "game/field_part.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "utilities/transform_utils.h"

namespace Game {

void FieldPart::Awake() { renderer = GetSceneObject().GetComponent<Engine::MeshRenderer>(); }

void FieldPart::OnDisable() {
    Utilities::TransformUtils::StopAllTransformCoroutines(*this);
    isInitialized = false;
}

void FieldPart::Initialize(Engine::Int2 cell, bool movable, bool moveOutSizeField, bool moveAnotherPart) {
    if (isInitialized) {
        Engine::Log::Info(Name() + ": Already Initialized");
        return;
    }
    // FieldGenerator turns shadow receiving off on an underlay block after initialising it. A
    // pooled block may come back as a tile, so the setting is restored here.
    if (renderer) renderer->SetReceiveShadows(true);
    positionOnGrid = cell;
    isMovable = movable;
    canMoveOutSizeField = moveOutSizeField;
    canMoveAnotherPart = moveAnotherPart;
    isInitialized = true;
}

Engine::Box3 FieldPart::Bounds() const {
    if (!renderer) return {Position(), Engine::Vec3(0)};
    return renderer->Bounds();
}

Engine::Vec3 FieldPart::Position() const { return GetTransform().Position(); }

void FieldPart::SetPosition(Engine::Vec3 position) { GetTransform().SetPosition(position); }

void FieldPart::SetMaterial(std::shared_ptr<Engine::Material> material) {
    if (renderer) renderer->SetSharedMaterial(std::move(material));
}

Engine::Vec3 FieldPart::Scale() const { return GetTransform().LocalScale(); }

void FieldPart::SetScale(Engine::Vec3 scale) { GetTransform().SetLocalScale(scale); }

}  // namespace Game
