#pragma once
// The triangles of a UI image in its rectangle (y up): drawn whole, sliced into nine parts
// whose corners keep their size, or filled part way horizontally, vertically or around its
// centre (radial) for progress bars and timers.
#include "Engine/Rendering/Color.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/Sprite.h"

namespace Engine {

struct RectF {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower left corner
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    friend bool operator==(const RectF&, const RectF&) = default;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where filling starts: Horizontal Left/Right, Vertical Bottom/Top, Radial360 Bottom/Right/Top/Left.
enum class FillOrigin { Left, Right, Bottom, Top };

// The sprite's region in texture coordinates: min at its lower left corner.
void SpriteUv(const Sprite* sprite, Vector2& uvMin, Vector2& uvMax);

void BuildSimpleImage(Mesh& mesh, const RectF& rect, const Sprite* sprite, Color color);
// `unitsPerPixel`: how large one sprite pixel of the border is drawn (1 / the canvas' pixels
// per unit times the image's multiplier). Borders that would not fit shrink in proportion.
void BuildSlicedImage(Mesh& mesh, const RectF& rect, const Sprite& sprite, Color color, float unitsPerPixel,
                      bool fillCenter = true);
// `amount` 0..1; `clockwise` only matters for Radial360.
void BuildFilledImage(Mesh& mesh, const RectF& rect, const Sprite* sprite, Color color, FillMethod method,
                      FillOrigin origin, float amount, bool clockwise);

}  // namespace Engine
