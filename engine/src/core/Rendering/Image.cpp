#include "Engine/Rendering/Image.h"

#include "Engine/Rendering/SpriteLibrary.h"

namespace Engine {

RectF Image::FittedRect(const RectF& rect, const Sprite* s) const {
    if (!preserveAspect || !s || s->region.width <= 0 || s->region.height <= 0 || rect.width <= 0 || rect.height <= 0)
        return rect;
    const float aspect = static_cast<float>(s->region.width) / s->region.height;
    RectF fitted = rect;
    if (rect.width / rect.height > aspect) {
        fitted.width = rect.height * aspect;
        fitted.x = rect.x + (rect.width - fitted.width) / 2;
    } else {
        fitted.height = rect.width / aspect;
        fitted.y = rect.y + (rect.height - fitted.height) / 2;
    }
    return fitted;
}

void Image::PopulateMesh(Mesh& mesh, const RectF& rect) const {
    const Sprite* s = sprite.empty() ? nullptr : SpriteLibrary::Shared().Find(sprite);
    switch (type) {
        case Type::Sliced:
            if (s) {
                const float ppu = s->pixelsPerUnit * (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1);
                BuildSlicedImage(mesh, rect, *s, color, 1 / ppu, fillCenter);
                return;
            }
            break;
        case Type::Filled:
            BuildFilledImage(mesh, FittedRect(rect, s), s, color, fillMethod, fillOrigin, fillAmount, fillClockwise);
            return;
        case Type::Simple:
            break;
    }
    BuildSimpleImage(mesh, FittedRect(rect, s), s, color);
}

}  // namespace Engine
