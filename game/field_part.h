#pragma once
// A piece that stands on the board's grid: a floor tile, an underlay block, the player block or a
// cube. It knows its cell and the two flags the movement rules read; the rules themselves decide
// which pieces move.
//
// A part is initialised once per use. When its object is deactivated (the pool taking it back) it
// stops every tween on its transform and forgets its initialisation, so the next user starts clean
// and a tween of the previous level never moves a pooled piece.

#include <memory>

#include "engine/component.h"
#include "engine/material.h"
#include "engine/math_types.h"
#include "engine/mesh_renderer.h"

namespace Game {

class FieldPart : public Engine::Cloneable<FieldPart> {
public:
    EDGEFALL_COMPONENT_KIND(FieldPart, Engine::Component);

    FieldPart() = default;
    // A clone starts uninitialised and finds its own renderer when it wakes.
    FieldPart(const FieldPart& other) : Engine::Cloneable<FieldPart>(other) {}

    void Awake() override;
    void OnDisable() override;

    // Logs "<object name>: Already Initialized" and keeps the first initialisation when called
    // again before the object was deactivated.
    virtual void Initialize(Engine::Int2 positionOnGrid, bool isMovable, bool canMoveOutSizeField,
                            bool canMoveAnotherPart);
    bool IsInitialized() const { return isInitialized; }

    // Whether the piece may be moved onto a cell without floor (off the board or into a hole).
    bool CanMoveOutSizeField() const { return canMoveOutSizeField; }
    // Whether the piece, when it moves, may push the piece in its way.
    bool CanMoveAnotherPart() const { return canMoveAnotherPart; }

    Engine::Int2 PositionOnGrid() const { return positionOnGrid; }
    void SetPositionOnGrid(Engine::Int2 cell) { positionOnGrid = cell; }

    Engine::MeshRenderer* Renderer() const { return renderer; }
    // The renderer's world bounds; an empty box at the piece's position without a renderer.
    Engine::Box3 Bounds() const;
    Engine::Vec3 Position() const;
    void SetPosition(Engine::Vec3 position);
    // Shared, not copied. An empty material lets the renderer drop its reference.
    void SetMaterial(std::shared_ptr<Engine::Material> material);

protected:
    // Recorded for completeness; no rule reads it.
    bool IsMovable() const { return isMovable; }
    Engine::Vec3 Scale() const;
    void SetScale(Engine::Vec3 scale);

private:
    bool isInitialized = false;
    bool isMovable = false;
    bool canMoveOutSizeField = false;
    bool canMoveAnotherPart = false;
    Engine::MeshRenderer* renderer = nullptr;
    Engine::Int2 positionOnGrid;
};

}  // namespace Game
