/*
 * Builds the four corners of a sprite in world space from its size, its pivot and the item's flip,
 * scale, rotation and position.
 */
#include "Engine/Rendering/SpriteGeometry.h"

#include <cmath>
#include <utility>

#include "Engine/Rendering/ImageGeometry.h"

namespace Engine {

void BuildSpriteQuad(const DrawItem& item, const Sprite& sprite, Mesh& mesh) {
    const Vector2 size = sprite.WorldSize();
    // The pivot is the origin: size 2 with pivot 0.5 runs from -1 to 1.
    const float left = -sprite.pivot.x * size.x, right = left + size.x;
    const float bottom = -sprite.pivot.y * size.y, top = bottom + size.y;
    Vector2 uvMin, uvMax;
    SpriteUv(&sprite, uvMin, uvMax);
    // Swaps only texture coordinates, so the quad stays in place even with an off-centre pivot.
    if (item.flipX) std::swap(uvMin.x, uvMax.x);
    if (item.flipY) std::swap(uvMin.y, uvMax.y);

    const float radians = item.rotation * 3.14159265358979f / 180;
    const float c = std::cos(radians), s = std::sin(radians);
    // Scales, then rotates, then moves; at 90 degrees (1, 0) turns to (0, 1).
    auto place = [&](float x, float y) {
        x *= item.scale.x;
        y *= item.scale.y;
        return Vector2{item.position.x + x * c - y * s, item.position.y + x * s + y * c};
    };
    const Color white{1, 1, 1, 1};
    mesh.AddQuad(Vertex{place(left, bottom), {uvMin.x, uvMin.y}, white}, Vertex{place(right, bottom), {uvMax.x, uvMin.y}, white},
                 Vertex{place(right, top), {uvMax.x, uvMax.y}, white}, Vertex{place(left, top), {uvMin.x, uvMax.y}, white});
}

}  // namespace Engine
