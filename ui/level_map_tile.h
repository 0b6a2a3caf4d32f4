#pragma once
// One round tile of the level map: the level's number on a disc, and its stars under it.

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/text.h"

namespace UI {

class LevelMapTile final : public Engine::Cloneable<LevelMapTile> {
public:
    Engine::Ref<Engine::Image> disc;
    Engine::Ref<Engine::Text> number;
    Engine::Ref<Engine::Text> stars;

    void RemapReferences(const Engine::CloneMap& map) override {
        disc = map.Remap(disc);
        number = map.Remap(number);
        stars = map.Remap(stars);
    }
};

}  // namespace UI
