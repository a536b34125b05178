#pragma once
// A sprite in a UI rectangle: drawn whole (Simple), as a nine-patch whose borders keep their
// size (Sliced), or filled part way (Filled: horizontal, vertical or radial) for progress
// bars and timers. Without a sprite it is a plain coloured rectangle.
#include <cstdint>
#include <string>

#include "Engine/Rendering/Graphic.h"
#include "Engine/Rendering/ImageGeometry.h"

namespace Engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };

    std::string sprite;  // a name from the SpriteLibrary
    Type type = Type::Simple;
    bool preserveAspect = false;  // Simple and Filled: fit the sprite's proportions inside the rectangle
    bool fillCenter = true;       // Sliced: false leaves the middle out (frames)
    float pixelsPerUnitMultiplier = 1;  // Sliced: larger draws the borders thinner
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1;
    bool fillClockwise = true;

protected:
    void PopulateMesh(Mesh& mesh, const RectF& rect) const override;
    const std::string& SpriteName() const override { return sprite; }
    const Sprite* DrawnSprite() const override;
    bool MeshSettings(MeshInputs& inputs) const override;
    // The rectangle actually drawn into, after keeping the sprite's proportions if asked.
    RectF FittedRect(const RectF& rect, const Sprite* s) const;

private:
    // The library's answer for `sprite`, kept while the name and the library's revision hold:
    // a lookup by name compares strings down a tree, twice per image per frame before.
    mutable std::string foundName_;
    mutable const Sprite* found_ = nullptr;
    mutable std::uint64_t foundRevision_ = 0;
};

}  // namespace Engine
