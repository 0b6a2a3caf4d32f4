/*
 * Turns local placement into world values and back by recursing up the parent chain. Points go
 * through matrices, while rotation and scale are composed separately, the scale axis by axis. The
 * world setters convert into the parent's space, store the result locally and call Moved(), which
 * outdates the kept matrices.
 */
#include "engine/transform.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/programmer_error.h"
#include "engine/scene_object.h"

namespace Engine {

Mat4 Transform::LocalToWorld() const {
    if (worldAsOf == placementsMoved) return world;
    // Applied right to left: scale, rotate, then move. Unrotated, scale 2 and position 3 take x =
    // 1 to 5.
    const Mat4 local =
        glm::translate(Mat4(1), localPosition) * glm::mat4_cast(localRotation) * glm::scale(Mat4(1), localScale);
    world = parent ? parent->LocalToWorld() * local : local;
    worldAsOf = placementsMoved;
    return world;
}

Vec3 Transform::ParentedPosition() const { return parent->TransformPoint(localPosition); }

void Transform::SetParentedPosition(Vec3 worldPosition) {
    localPosition = parent->InverseTransformPoint(worldPosition);
    Moved();
}

Quat Transform::Rotation() const { return parent ? parent->Rotation() * localRotation : localRotation; }

void Transform::SetRotation(Quat worldRotation) {
    // World is parent * local, so the parent's inverse multiplies from the left.
    localRotation = parent ? glm::inverse(parent->Rotation()) * worldRotation : worldRotation;
    Moved();
}

Vec3 Transform::LossyScale() const { return parent ? parent->LossyScale() * localScale : localScale; }

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Vec3(glm::inverse(LocalToWorld()) * Vec4(world, 1)); }

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    // A zero axis has no direction, and normalizing it would put NaN into the rotation.
    if (glm::length(axis) == 0) return;
    const Quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    SetPosition(point + turn * (Position() - point));
    // Normalized again so that rounding does not build up over repeated turns.
    SetRotation(glm::normalize(turn * Rotation()));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return *t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // Checked before any link changes: a cycle would leave the walks up the parents without an
    // end.
    for (Transform* p = newParent; p; p = p->parent) {
        if (p == this) Engine::ProgrammerError<std::invalid_argument>("a transform cannot be parented under itself");
    }
    SceneObject& object = GetSceneObject();
    // Read before relinking; afterwards these would answer for the new parent.
    const bool wasActive = object.ActiveInHierarchy();
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();

    if (parent) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent = newParent;
    if (parent) parent->children.push_back(this);
    // Needed even when the local values stay, because the new parent alone changes the world
    // matrix.
    Moved();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale 6 under a parent scale of 2 becomes local 3; an axis where the parent has 0
        // takes the world scale undivided.
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1);
        SetLocalScale(Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
    }
    object.HierarchyActivityMayHaveChanged(wasActive);
}

}  // namespace Engine
