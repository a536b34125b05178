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
#include "Engine/Scene/Transform.h"

namespace Engine {

class RectTransform;

// Where an object stands in the world: its local-to-world map and its world position, as
// Transform::LocalToWorld and Position give them. The canvas' draw walk works each object's
// out from its parent's on the way down, one step per object, where asking the transform
// folds the whole parent chain again for every graphic (most of a map frame's drawing).
struct WorldPlacement {
    Affine2D toWorld;
    Vector3 position;

    // From the transform's own parent chain.
    static WorldPlacement Of(const Transform& transform);
    // The placement of `child`, a transform whose parent stands here.
    WorldPlacement Child(const Transform& child) const;
};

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
    void AppendTo(DrawList& list, const DrawItem& prototype) const { AppendPlaced(list, prototype, WorldPlacement::Of(GetTransform())); }
    // The same with the object's placement already worked out (the canvas' draw walk).
    virtual void AppendPlaced(DrawList& list, const DrawItem& prototype, const WorldPlacement& placement) const;

    // True when `worldBounds` lies wholly outside the clipping the masks above give (a
    // button scrolled out of a scroll view's viewport): such an item is left out of the frame.
    static bool OutsideClip(const DrawItem& prototype, const RectF& worldBounds);

protected:
    virtual void PopulateMesh(Mesh& mesh, const RectF& rect) const;
    // The picture the mesh is textured with: a sprite name, or empty for a plain colour.
    virtual std::string SpriteName() const { return {}; }
};

}  // namespace Engine
