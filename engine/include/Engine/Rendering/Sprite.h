#pragma once
// A picture to draw: a region of a texture file, with the point it is held at (pivot), how
// many of its pixels make one world unit, and the borders that stay unscaled when it is
// drawn sliced (nine-patch).
#include <string>

#include "Engine/Scene/Vector.h"

namespace Engine {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;  // pixels, y from the top of the texture
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;  // pixels
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

struct Sprite {
    std::string name;     // "Icons/IconSet01_07"
    std::string texture;  // resource path of the picture file, "Art/Icons/IconSet01_07.png"
    int textureWidth = 0, textureHeight = 0;
    PixelRect region;         // the sprite's pixels inside the texture
    Vector2 pivot{0.5f, 0.5f};  // 0..1 of the region, y from the bottom
    float pixelsPerUnit = 100;
    SpriteBorder border;

    // Size in world units at scale 1.
    Vector2 WorldSize() const { return {region.width / pixelsPerUnit, region.height / pixelsPerUnit}; }
};

}  // namespace Engine
