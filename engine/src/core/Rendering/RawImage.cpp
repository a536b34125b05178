/*
 * Draws a picture over a rectangle. The mesh takes its texture coordinates from uvRect, while the
 * base class appends the draw item, which then receives the texture and pixels.
 */
#include "Engine/Rendering/RawImage.h"

#include <typeinfo>

namespace Engine {

void RawImage::PopulateMesh(Mesh& mesh, const RectF& rect) const {
    // Texture coordinates run from the top; uvRect, like the rectangle, from the bottom.
    mesh.AddRect({rect.x, rect.y}, {rect.xMax(), rect.yMax()}, {uvRect.x, 1 - uvRect.y},
                 {uvRect.xMax(), 1 - uvRect.yMax()}, color);
}

bool RawImage::MeshSettings(MeshInputs& inputs) const {
    // A derived class may build another mesh, which these four numbers would not describe.
    if (typeid(*this) != typeid(RawImage)) return false;
    inputs.settings[0] = uvRect.x, inputs.settings[1] = uvRect.y, inputs.settings[2] = uvRect.width;
    inputs.settings[3] = uvRect.height;
    return true;
}

void RawImage::AppendPlaced(DrawList& list, const DrawItem& prototype, const WorldPlacement& placement) const {
    if (!pixels && texture.empty()) return;
    const std::size_t before = list.items.size();
    Graphic::AppendPlaced(list, prototype, placement);
    // Without a new item, back() would be another graphic's item or an empty list's.
    if (list.items.size() == before) return;
    list.items.back().texture = texture;
    list.items.back().pixels = pixels;
}

}  // namespace Engine
