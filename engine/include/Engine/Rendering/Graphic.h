#pragma once
// Base of everything a canvas draws: a colour with alpha and the triangles it fills its
// rectangle with. Subclasses override PopulateMesh to draw anything that can be built in
// code (the mesh is in the object's own units, pivot at 0, 0); the canvas maps it to the world.
#include <string>

#include "Engine/Rendering/AlphaTarget.h"
#include "Engine/Rendering/Color.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Scene/Component.h"

namespace Engine {

class RectTransform;

class Graphic : public Component, public AlphaTarget {
public:
    Color color;
    bool raycastTarget = true;  // whether it takes touches (read by the UI input)

    float Alpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }

    // The rectangle drawn into: the RectTransform's, or 100 x 100 about the pivot without one.
    RectF DrawingRect() const;

    // Adds this graphic's items to the frame; `prototype` carries the canvas' sorting keys
    // and the clipping of the masks above it.
    virtual void AppendTo(DrawList& list, const DrawItem& prototype) const;

    // True when `worldBounds` lies wholly outside the clipping the masks above give (a
    // button scrolled out of a scroll view's viewport): such an item is left out of the frame.
    static bool OutsideClip(const DrawItem& prototype, const RectF& worldBounds);

protected:
    virtual void PopulateMesh(Mesh& mesh, const RectF& rect) const;
    // The picture the mesh is textured with: a sprite name, or empty for a plain colour.
    virtual std::string SpriteName() const { return {}; }
};

}  // namespace Engine
