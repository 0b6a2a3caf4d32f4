#pragma once
// The board: tile template and material, cell size, underlay height and colours.

#include <string>

#include "engine/math_types.h"
#include "settings/value_range.h"

namespace Settings {

class FieldSettings {
public:
    // Name of the floor tile and underlay block template; the scene assembly resolves it.
    const std::string& FieldPartPrefab() const { return fieldPartPrefab; }
    // Name of the base material the board's two materials are copied from.
    const std::string& FieldMaterial() const { return fieldMaterial; }
    // Edge of one cell and one tile, in world units; also the cell pitch of every piece.
    float FieldPartSize() const { return fieldPartSize; }
    // Height of the underlay blocks under the tiles.
    float FieldHeight() const { return fieldHeight; }
    // Underlay colour, and the inside of the generated tile texture.
    Engine::Rgba FieldColor() const { return fieldColor; }
    // The one-pixel border of the generated tile texture.
    Engine::Rgba FieldOutLineColor() const { return fieldOutLineColor; }
    // Stored and editable; the outline is one pixel whatever it says.
    float FieldOutLineSize() const { return fieldOutLineSize; }

private:
    friend class RecordFields;
    template <class Visitor>
    void VisitFields(Visitor& visit) {
        visit("fieldPartPrefab", fieldPartPrefab);
        visit("fieldMaterial", fieldMaterial);
        visit("fieldPartSize", fieldPartSize, Range{0.05f, 20});
        visit("fieldHeight", fieldHeight, Range{0, 20});
        visit("fieldColor", fieldColor);
        visit("fieldOutLineColor", fieldOutLineColor);
        visit("fieldOutLineSize", fieldOutLineSize, Range{0, 100});
    }

    std::string fieldPartPrefab;
    std::string fieldMaterial;
    float fieldPartSize = 0;
    float fieldHeight = 0;
    Engine::Rgba fieldColor;
    Engine::Rgba fieldOutLineColor;
    float fieldOutLineSize = 0;
};

}  // namespace Settings
