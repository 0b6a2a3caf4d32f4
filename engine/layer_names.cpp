/*
 * Keeps the layer names in one process-wide array indexed by layer number. Lookups by name scan it
 * from 0 upwards, so when two layers share a name the lower number wins.
 */
#include "engine/layer_names.h"

#include <array>
#include <stdexcept>

#include "engine/programmer_error.h"

namespace Engine {
namespace {

std::array<std::string, LayerNames::Count>& Names() {
    static std::array<std::string, LayerNames::Count> names = [] {
        std::array<std::string, LayerNames::Count> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}

}  // namespace

int32_t LayerNames::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    for (int32_t i = 0; i < Count; ++i) {
        if (Names()[i] == name) return i;
    }
    return -1;
}

const std::string& LayerNames::LayerToName(int32_t layer) {
    static const std::string none;
    return layer >= 0 && layer < Count ? Names()[layer] : none;
}

void LayerNames::SetName(int32_t layer, std::string name) {
    if (layer < 0 || layer >= Count) Engine::ProgrammerError<std::out_of_range>("layer must be within 0..31");
    Names()[layer] = std::move(name);
}

}  // namespace Engine
