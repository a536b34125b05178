/*
 * Turns an image's settings and sprite into a mesh. PopulateMesh picks the builder by type, while
 * MeshSettings records the values that mesh depends on, so that the base class can reuse the last
 * mesh while they stay equal. A new setting that changes the shape has to enter both.
 */
#include "Engine/Rendering/Image.h"

#include <typeinfo>

#include "Engine/Rendering/SpriteLibrary.h"

namespace Engine {

RectF Image::FittedRect(const RectF& rect, const Sprite* s) const {
    if (!preserveAspect || !s || s->region.width <= 0 || s->region.height <= 0 || rect.width <= 0 || rect.height <= 0)
        return rect;
    const float aspect = static_cast<float>(s->region.width) / s->region.height;
    RectF fitted = rect;
    // A 100 by 50 sprite has aspect 2: in a 100 by 100 rectangle the height shrinks to 50 and y
    // moves up by 25.
    if (rect.width / rect.height > aspect) {
        fitted.width = rect.height * aspect;
        fitted.x = rect.x + (rect.width - fitted.width) / 2;
    } else {
        fitted.height = rect.width / aspect;
        fitted.y = rect.y + (rect.height - fitted.height) / 2;
    }
    return fitted;
}

const Sprite* Image::DrawnSprite() const {
    if (sprite.empty()) return nullptr;
    const SpriteLibrary& library = SpriteLibrary::Shared();
    // Find runs again only after a change of name or library revision; its answer is kept even
    // when null.
    if (foundRevision_ != library.Revision() || foundName_ != sprite) {
        found_ = library.Find(sprite);
        foundName_ = sprite;
        foundRevision_ = library.Revision();
    }
    return found_;
}

bool Image::MeshSettings(MeshInputs& inputs) const {
    // A subclass draws a shape of its own from settings this does not know.
    if (typeid(*this) != typeid(Image)) return false;
    inputs.sprite = DrawnSprite();
    inputs.spritesRevision = SpriteLibrary::Shared().Revision();
    float* s = inputs.settings;
    s[0] = static_cast<float>(type), s[1] = preserveAspect, s[2] = fillCenter, s[3] = pixelsPerUnitMultiplier;
    s[4] = static_cast<float>(fillMethod), s[5] = static_cast<float>(fillOrigin), s[6] = fillAmount;
    s[7] = fillClockwise;
    return true;
}

void Image::PopulateMesh(Mesh& mesh, const RectF& rect) const {
    const Sprite* s = DrawnSprite();
    switch (type) {
        case Type::Sliced:
            if (s) {
                // A multiplier of zero or less counts as 1; a larger one thins the borders.
                const float ppu = s->pixelsPerUnit * (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1);
                BuildSlicedImage(mesh, rect, *s, color, 1 / ppu, fillCenter);
                return;
            }
            // Without a sprite there are no borders to keep, so the plain rectangle below is
            // drawn.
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
