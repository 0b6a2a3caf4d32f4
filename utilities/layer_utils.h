#pragma once
// Reading and setting the layer of a component's object, by number or by layer name.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/contacts.h"
#include "engine/scene_object.h"

namespace Utilities {

class LayerUtils {
public:
    // Sets the layer (0..31) of the component's object only, not of its children; a number
    // outside 0..31 throws std::out_of_range.
    static void SetLayer(Engine::Component& c, int32_t layer);
    // A name that no layer has is logged as an error and changes nothing.
    static void SetLayer(Engine::Component& c, std::string_view layerName);

    static int32_t GetLayer(const Engine::Component& c);
    // The layer of the object that the report names; -1 when that object no longer exists.
    static int32_t GetLayer(const Engine::Collision& collision);

    // Whether the layer equals any entry; names that no layer has match nothing.
    static bool IsLayerAny(int32_t layer, std::span<const int32_t> layers);
    static bool IsLayerAny(const Engine::SceneObject& object, std::span<const int32_t> layers);
    static bool IsLayerAny(const Engine::SceneObject& object, std::span<const std::string> layers);
    static bool IsLayerAny(const Engine::Component& c, std::span<const int32_t> layers);
    static bool IsLayerAny(const Engine::Component& c, std::span<const std::string> layers);
};

}  // namespace Utilities
