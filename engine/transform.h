#pragma once
// Placement of a scene object: local position, rotation and scale under an optional parent.
// World values are derived through the parent chain on demand (boards are shallow); the world
// matrix is kept between changes, since drawing asks every object's many times a frame.

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math_types.h"

namespace Engine {

class Transform final : public Component {
public:
    EDGEFALL_COMPONENT_KIND(Transform, Component);

    Transform() = default;

    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 p) {
        localPosition = p;
        Moved();
    }
    Quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quat q) {
        localRotation = q;
        Moved();
    }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 s) {
        localScale = s;
        Moved();
    }

    // Root objects (most moving pieces) take the short path without matrices.
    Vec3 Position() const { return parent ? ParentedPosition() : localPosition; }
    void SetPosition(Vec3 worldPosition) {
        if (parent) {
            SetParentedPosition(worldPosition);
        } else {
            localPosition = worldPosition;
            Moved();
        }
    }
    Quat Rotation() const;
    void SetRotation(Quat worldRotation);
    Vec3 LossyScale() const;

    Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
    Vec3 LocalEulerAngles() const { return QuatToEuler(localRotation); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }

    Mat4 LocalToWorld() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }

    // Turns about a world point around a world axis by an angle in degrees.
    void RotateAround(Vec3 point, Vec3 axis, float degrees);

    Transform* Parent() const { return parent; }
    // With worldPositionStays the object keeps its world placement; otherwise its local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children; }
    size_t ChildCount() const { return children.size(); }
    Transform* GetChild(size_t index) const { return children.at(index); }
    Transform& Root();

private:
    friend class SceneObject;
    friend class ObjectStore;

    Vec3 ParentedPosition() const;
    void SetParentedPosition(Vec3 worldPosition);
    // Any placement that changes anywhere makes every kept world matrix stale: a parent's move
    // moves its whole subtree, and one count is cheaper than telling each child.
    static void Moved() { ++placementsMoved; }
    static inline uint64_t placementsMoved = 1;

    // The parent beside the position: a tween's write to a root reads one and writes the other,
    // and together they stay within one cache line.
    Transform* parent = nullptr;
    Vec3 localPosition{0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1};
    std::vector<Transform*> children;
    mutable Mat4 world{1};
    mutable uint64_t worldAsOf = 0;  // the placementsMoved it was made at; 0: never
};

}  // namespace Engine
