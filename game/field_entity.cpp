/*
 * Holds a level's tiles both as a grid, for looking up a cell, and as a flat list without holes,
 * for walking them. Initialize fills both and sets the size and cell measure that GetGridPosition
 * works from, so it comes first.
 */
#include "game/field_entity.h"

#include <stdexcept>
#include <utility>

#include "engine/programmer_error.h"
#include "engine/transform.h"
#include "utilities/object_pool.h"

namespace Game {

void FieldEntity::Initialize(Grid grid, float s) {
    std::vector<FieldPart*> parts;
    for (const auto& column : grid) {
        for (FieldPart* part : column) {
            if (part) parts.push_back(part);
        }
    }
    // Checked before any member changes, so a grid without tiles leaves the board as it was.
    if (parts.empty())
        Engine::ProgrammerError<std::out_of_range>("a board needs at least one floor tile to have bounds");

    gridSize = {static_cast<int32_t>(grid.size()), grid.empty() ? 0 : static_cast<int32_t>(grid.front().size())};
    fieldPartSize = s;
    fieldPartsGrid = std::move(grid);
    fieldParts = std::move(parts);
    // Starting from a tile rather than from zero keeps the origin out of the box when no tile
    // covers it.
    Engine::Vec3 min = fieldParts.front()->Bounds().Min();
    Engine::Vec3 max = fieldParts.front()->Bounds().Max();
    for (const FieldPart* part : fieldParts) {
        const Engine::Box3 b = part->Bounds();
        min = glm::min(min, b.Min());
        max = glm::max(max, b.Max());
    }
    bounds = Engine::Box3::FromMinMax(min, max);
}

// On a 3 by 3 board with cells of 1 and its root at the origin, cell (0, 0) gives x = -1.5 + 0.5 =
// -1 and z = 1.5 - 0.5 = 1.
Engine::Vec3 FieldEntity::GetGridPosition(int32_t i, int32_t j, bool& isOutsideField) const {
    isOutsideField = !InGrid({i, j}) || fieldPartsGrid[static_cast<size_t>(i)][static_cast<size_t>(j)] == nullptr;
    const float s = fieldPartSize;
    const auto x = static_cast<float>(gridSize.x);
    const auto y = static_cast<float>(gridSize.y);
    return Position() + Engine::Vec3(-s * x, 0, s * y) / 2.0f + Engine::Vec3(s, 0, -s) / 2.0f +
           Engine::Vec3(s * static_cast<float>(i), 0, -s * static_cast<float>(j));
}

void FieldEntity::Dispose() {
    for (FieldPart* part : fieldParts) Utilities::ObjectPool::Push(part);
    fieldParts.clear();
}

Engine::Vec3 FieldEntity::Position() const { return GetTransform().Position(); }

void FieldEntity::SetPosition(Engine::Vec3 position) { GetTransform().SetPosition(position); }

}  // namespace Game
