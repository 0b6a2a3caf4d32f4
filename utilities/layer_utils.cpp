/*
 * Reads, sets and compares the layer of scene objects. The component overloads resolve to the
 * component's scene object, and names are turned into numbers through LayerNames before use, so
 * the work always ends in a comparison or assignment of layer numbers.
 */
#include "utilities/layer_utils.h"

#include <algorithm>

#include "engine/layer_names.h"
#include "engine/log.h"
#include "utilities/invariant_format.h"

namespace Utilities {

void LayerUtils::SetLayer(Engine::Component& c, int32_t layer) { c.GetSceneObject().SetLayer(layer); }

void LayerUtils::SetLayer(Engine::Component& c, std::string_view layerName) {
    const int32_t layer = Engine::LayerNames::NameToLayer(layerName);
    // A negative number means that the name is unknown; returning here keeps it from reaching the
    // setter, which throws outside 0..31.
    if (layer < 0) {
        // The cast picks one of the two Integer overloads; a plain int32_t would be ambiguous
        // between them.
        Engine::Log::Error("No layer is named \"" + std::string(layerName) + "\"; the layer of \"" + c.Name() +
                           "\" stays " + InvariantFormat::Integer(static_cast<int64_t>(c.GetSceneObject().Layer())));
        return;
    }
    SetLayer(c, layer);
}

int32_t LayerUtils::GetLayer(const Engine::Component& c) { return c.GetSceneObject().Layer(); }

int32_t LayerUtils::GetLayer(const Engine::Collision& collision) {
    const Engine::SceneObject* other = collision.other.Get();
    return other ? other->Layer() : -1;
}

bool LayerUtils::IsLayerAny(int32_t layer, std::span<const int32_t> layers) {
    return std::find(layers.begin(), layers.end(), layer) != layers.end();
}

bool LayerUtils::IsLayerAny(const Engine::SceneObject& object, std::span<const int32_t> layers) {
    return IsLayerAny(object.Layer(), layers);
}

// Names are looked up again on each call, up to the first match. An unknown name gives a negative
// number, which equals no object's layer, and an empty list gives false.
bool LayerUtils::IsLayerAny(const Engine::SceneObject& object, std::span<const std::string> layers) {
    return std::any_of(layers.begin(), layers.end(), [&](const std::string& name) {
        return Engine::LayerNames::NameToLayer(name) == object.Layer();
    });
}

bool LayerUtils::IsLayerAny(const Engine::Component& c, std::span<const int32_t> layers) {
    return IsLayerAny(c.GetSceneObject(), layers);
}

bool LayerUtils::IsLayerAny(const Engine::Component& c, std::span<const std::string> layers) {
    return IsLayerAny(c.GetSceneObject(), layers);
}

}  // namespace Utilities
