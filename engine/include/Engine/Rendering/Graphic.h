#pragma once
// Base of everything a canvas draws: a colour with alpha and the triangles it fills its
// rectangle with. Subclasses override PopulateMesh to draw anything that can be built in
// code (the mesh is in the object's own units, pivot at 0, 0); the canvas maps it to the world.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

class Sprite;

// What a graphic's mesh in the world is made from: its placement, rectangle, colour, sprite
// and the settings of its kind. A graphic whose inputs are the same as last frame's draws
// last frame's mesh again instead of building, placing and sharing out a new one.
struct MeshInputs {
    Affine2D toWorld;
    RectF rect;
    Color color;
    const Sprite* sprite = nullptr;
    std::uint64_t spritesRevision = 0;
    float settings[8] = {};  // the kind's own, as MeshSettings writes them

    bool operator==(const MeshInputs& other) const;
    // The same but for where the placement moves the mesh to (a list scrolled, a map flung).
    bool EqualBarTranslation(const MeshInputs& other) const;
};

class Graphic : public Component, public AlphaTarget {
public:
    static constexpr std::uint32_t ENGINE_KIND = EngineKind::GRAPHIC;
    Graphic() { AddEngineKind(ENGINE_KIND); }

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
    virtual const std::string& SpriteName() const;
    // The sprite of that name, or null.
    virtual const Sprite* DrawnSprite() const { return nullptr; }
    // Writes what shapes the mesh beyond the rectangle and the colour into `inputs` and says
    // whether that is all of it. Only a class that knows its PopulateMesh through and through
    // answers true: a subclass with a shape of its own (a skewed triangle, a hole) builds its
    // mesh afresh each frame.
    virtual bool MeshSettings(MeshInputs& inputs) const;

private:
    // The last mesh drawn, what it was made from and its bounds in the world. Kept by a copy of
    // the graphic too: the inputs say whether it still fits.
    mutable MeshInputs drawnInputs_;
    mutable std::shared_ptr<const Mesh> drawnMesh_;
    mutable RectF drawnBounds_;
    // The drawn mesh's vertices turned and scaled into the world but not yet moved there: a
    // graphic that only moved (a scrolled list, a flung map) adds the new offset to these
    // instead of building its mesh again, to the same vertices as a build would give.
    mutable std::vector<Vector2> unmovedPositions_;
    // Their smallest and largest x and y (as x, y, width, height), which tell where a moved mesh
    // lies without moving it; good when none of them is not a number.
    mutable RectF unmovedBounds_;
    mutable bool unmovedBoundsHold_ = false;
};

}  // namespace Engine
