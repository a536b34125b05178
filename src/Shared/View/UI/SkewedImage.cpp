#include "Shared/View/UI/SkewedImage.h"

#include "Engine/Rendering/SpriteLibrary.h"

namespace Tavorin::Tessaro::Shared::View::UI {

void SkewedImage::PopulateMesh(Engine::Mesh& mesh, const Engine::RectF& rect) const {
    // Our sprites carry no transparent padding, so the triangle fills the whole rectangle.
    // Without a sprite (or with an empty one) it is a plain triangle in the image's colour
    // with zero texture points, never a division by the sprite's zero size.
    const Engine::Sprite* s = sprite.empty() ? nullptr : Engine::SpriteLibrary::Shared().Find(sprite);
    Engine::Vector2 uvMin{}, uvMax{};
    if (s && s->region.width > 0 && s->region.height > 0) Engine::SpriteUv(s, uvMin, uvMax);
    // uvMin is the sprite's lower left corner, uvMax its upper right.
    mesh.AddTriangle({{rect.x, rect.y}, {uvMin.x, uvMin.y}, color},
                     {{(rect.x + rect.xMax()) / 2 + _skew, rect.yMax()}, {(uvMin.x + uvMax.x) / 2, uvMax.y}, color},
                     {{rect.xMax(), rect.y}, {uvMax.x, uvMin.y}, color});
}

}  // namespace Tavorin::Tessaro::Shared::View::UI
