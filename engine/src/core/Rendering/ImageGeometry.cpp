/*
 * Builds the meshes of simple, sliced and partly filled images. Each builder first gets the
 * sprite's texture corners from SpriteUv, then appends quads or triangles to the mesh it is given,
 * leaving what is already there. Slicing cuts the rectangle into a grid whose border cells keep
 * their size, while filling cuts away part of the rectangle and keeps the texture in place on the
 * rest.
 */
#include "Engine/Rendering/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

constexpr float kPi = 3.14159265358979f;

Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// Maps a point of the rectangle to the texture coordinate at that place of the sprite.
struct RectUv {
    RectF rect;
    Vector2 uvMin, uvMax;
    Vertex At(Vector2 p, Color color) const {
        // A rectangle without width or height maps to the minimum edge instead of dividing by
        // zero.
        const Vector2 t{rect.width != 0 ? (p.x - rect.x) / rect.width : 0,
                        rect.height != 0 ? (p.y - rect.y) / rect.height : 0};
        return Vertex{p, Lerp(uvMin, uvMax, t), color};
    }
};

}  // namespace

void SpriteUv(const Sprite* sprite, Vector2& uvMin, Vector2& uvMax) {
    // Without a sprite or a known texture size the whole texture range is used.
    if (!sprite || sprite->textureWidth <= 0 || sprite->textureHeight <= 0) {
        uvMin = {0, 1};
        uvMax = {1, 0};
        return;
    }
    const float tw = static_cast<float>(sprite->textureWidth), th = static_cast<float>(sprite->textureHeight);
    const PixelRect& r = sprite->region;
    // v runs against the rectangle's y, so the lower edge gets the larger v: a region at y 0, 32
    // high in a texture of 64, gives 0.5 below and 0 above.
    uvMin = {r.x / tw, (r.y + r.height) / th};
    uvMax = {(r.x + r.width) / tw, r.y / th};
}

void BuildSimpleImage(Mesh& mesh, const RectF& rect, const Sprite* sprite, Color color) {
    Vector2 uvMin, uvMax;
    SpriteUv(sprite, uvMin, uvMax);
    mesh.AddRect({rect.x, rect.y}, {rect.xMax(), rect.yMax()}, uvMin, uvMax, color);
}

void BuildSlicedImage(Mesh& mesh, const RectF& rect, const Sprite& sprite, Color color, float unitsPerPixel,
                      bool fillCenter) {
    if (sprite.border.IsZero()) {
        BuildSimpleImage(mesh, rect, &sprite, color);
        return;
    }
    Vector2 uvMin, uvMax;
    SpriteUv(&sprite, uvMin, uvMax);
    const SpriteBorder& b = sprite.border;
    float left = b.left * unitsPerPixel, right = b.right * unitsPerPixel;
    float bottom = b.bottom * unitsPerPixel, top = b.top * unitsPerPixel;
    // A rectangle smaller than its two borders squeezes them in proportion, so the corners
    // meet instead of overlapping.
    if (left + right > rect.width && left + right > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the
        // middle column has no width left.
        const float k = rect.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        const float k = rect.height / (bottom + top);
        bottom *= k, top *= k;
    }
    const float xs[4] = {rect.x, rect.x + left, rect.xMax() - right, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + bottom, rect.yMax() - top, rect.yMax()};
    const float w = static_cast<float>(sprite.region.width), h = static_cast<float>(sprite.region.height);
    // The texture cuts use the unsqueezed borders, so a squeezed corner shows its whole piece of
    // the sprite, only smaller.
    const float us[4] = {uvMin.x, uvMin.x + (uvMax.x - uvMin.x) * (b.left / w),
                         uvMax.x - (uvMax.x - uvMin.x) * (b.right / w), uvMax.x};
    const float vs[4] = {uvMin.y, uvMin.y + (uvMax.y - uvMin.y) * (b.bottom / h),
                         uvMax.y - (uvMax.y - uvMin.y) * (b.top / h), uvMax.y};
    // Up to nine quads: room for all at once, where growing quad by quad moved them four times.
    mesh.vertices.reserve(mesh.vertices.size() + 9 * 4);
    mesh.indices.reserve(mesh.indices.size() + 9 * 6);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;  // a squeezed-away part
            mesh.AddRect({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]},
                         {us[col + 1], vs[row + 1]}, color);
        }
}

void BuildFilledImage(Mesh& mesh, const RectF& rect, const Sprite* sprite, Color color, FillMethod method,
                      FillOrigin origin, float amount, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    Vector2 uvMin, uvMax;
    SpriteUv(sprite, uvMin, uvMax);
    // The map spans the full rectangle, not the filled part, so a partial fill crops the sprite
    // instead of shrinking it.
    const RectUv map{rect, uvMin, uvMax};

    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        RectF part = rect;
        if (method == FillMethod::Horizontal) {
            part.width = rect.width * amount;
            // Any origin other than Right fills from the left; below, any other than Top fills
            // from the bottom.
            if (origin == FillOrigin::Right) part.x = rect.xMax() - part.width;
        } else {
            part.height = rect.height * amount;
            if (origin == FillOrigin::Top) part.y = rect.yMax() - part.height;
        }
        mesh.AddQuad(map.At({part.x, part.y}, color), map.At({part.xMax(), part.y}, color),
                     map.At({part.xMax(), part.yMax()}, color), map.At({part.x, part.yMax()}, color));
        return;
    }

    // Radial: the part of the rectangle swept by a hand turning about its centre, drawn as a
    // fan of triangles from the centre through the rectangle's edge points and corners.
    const Vector2 c = rect.Center();
    const float hw = rect.width / 2, hh = rect.height / 2;
    if (hw <= 0 || hh <= 0) return;
    // Finds where a ray from the centre leaves the rectangle: tx and ty are the distances to the
    // vertical and the horizontal sides, and the nearer one is hit first. With hw 50, hh 25 and 45
    // degrees they are about 70.7 and 35.4, so the ray ends on the top edge at (25, 25) from the
    // centre. The huge value stands in for sides the ray runs parallel to.
    auto edgePoint = [&](float angle) {
        const float dx = std::cos(angle), dy = std::sin(angle);
        const float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f;
        const float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return Vector2{c.x + dx * t, c.y + dy * t};
    };
    float start = 0;
    switch (origin) {
        case FillOrigin::Bottom: start = -kPi / 2; break;
        case FillOrigin::Right: start = 0; break;
        case FillOrigin::Top: start = kPi / 2; break;
        case FillOrigin::Left: start = kPi; break;
    }
    const float direction = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2 * kPi;
    // Corner angles measured from the start, in the direction of the sweep, in (0, 2 pi).
    std::vector<std::pair<float, Vector2>> points;
    const Vector2 corners[4] = {{c.x + hw, c.y + hh}, {c.x - hw, c.y + hh}, {c.x - hw, c.y - hh}, {c.x + hw, c.y - hh}};
    for (const Vector2& corner : corners) {
        float a = std::atan2(corner.y - c.y, corner.x - c.x);
        // Adding two full turns keeps the value positive, as fmod takes the sign of its first
        // argument. Clockwise from the bottom of a square, the lower left corner at -135 degrees
        // comes out 45 degrees along.
        float along = std::fmod((a - start) * direction + 4 * kPi, 2 * kPi);
        // Corners at either end of the sweep are left out, since the rim's end points already lie
        // there and would make empty triangles.
        if (along > 1e-5f && along < sweep - 1e-5f) points.push_back({along, corner});
    }
    // The fan needs its corners in the order the hand passes them, which depends on origin and
    // direction.
    std::sort(points.begin(), points.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    std::vector<Vector2> rim{edgePoint(start)};
    for (const auto& [along, corner] : points) rim.push_back(corner);
    rim.push_back(edgePoint(start + direction * sweep));
    const Vertex centre = map.At(c, color);
    // Half a square, clockwise from the bottom, has the rim bottom middle, lower left, upper left,
    // top middle: three triangles covering the left half.
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) mesh.AddTriangle(centre, map.At(rim[i], color), map.At(rim[i + 1], color));
}

}  // namespace Engine
