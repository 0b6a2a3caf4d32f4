#pragma once
// One round tile of the level map: the level's number on a disc, a ring round the level being
// played, and the level's three stars under it (gold where earned, outlines where not) once it
// was finished.

#include <array>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/text.h"

namespace UI {

class LevelMapTile final : public Engine::Cloneable<LevelMapTile> {
public:
    EDGEFALL_COMPONENT_KIND(LevelMapTile, Engine::Component);

    Engine::Ref<Engine::Image> disc;
    Engine::Ref<Engine::Image> ring;
    Engine::Ref<Engine::Text> number;
    std::array<Engine::Ref<Engine::Image>, 3> stars;

    void RemapReferences(const Engine::CloneMap& map) override {
        disc = map.Remap(disc);
        ring = map.Remap(ring);
        number = map.Remap(number);
        for (Engine::Ref<Engine::Image>& star : stars) star = map.Remap(star);
    }
};

}  // namespace UI
