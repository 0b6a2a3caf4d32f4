#pragma once
// A cube: a piece that may leave the board, and falls when it does.

#include "game/field_part.h"

namespace Game::Cube {

class CubeEntity final : public Engine::Cloneable<CubeEntity, FieldPart> {
public:
    EDGEFALL_COMPONENT_KIND(CubeEntity, FieldPart);
};

}  // namespace Game::Cube
