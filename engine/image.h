#pragma once
// An interface image: a sprite (or a plain rectangle without one) tinted by its colour, over
// its node's rectangle. A filled image shows only FillAmount of itself, cut by its fill method.

#include <algorithm>
#include <memory>

#include "engine/graphic.h"
#include "engine/sprite.h"

namespace Engine {

// Sliced images keep their sprite's border at its size in texels (one texel a unit of the node)
// and stretch only the middle, so rounded corners stay round on any size.
enum class ImageType { Simple, Filled, Sliced };
// Horizontal fills from the left, Vertical from the bottom, Radial360 clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Cloneable<Image, Graphic> {
public:
    EDGEFALL_COMPONENT_KIND(Image, Graphic);

    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<const Sprite> value) { sprite = std::move(value); }
    ImageType Type() const { return type; }
    void SetType(ImageType value) { type = value; }
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { fillMethod = value; }
    // The shown fraction, 0 to 1; used by filled images only.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value) { fillAmount = std::clamp(value, 0.0f, 1.0f); }

private:
    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
};

}  // namespace Engine
