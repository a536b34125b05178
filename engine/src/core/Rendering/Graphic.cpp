#include "Engine/Rendering/Graphic.h"

#include <algorithm>
#include <limits>

#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/SpriteLibrary.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {

WorldPlacement WorldPlacement::Of(const Transform& transform) {
    return {transform.LocalToWorld(), transform.Position()};
}

WorldPlacement WorldPlacement::Child(const Transform& child) const {
    // The arithmetic of Transform::LocalToWorld and Position, one link of the chain.
    return {toWorld.Then(child.LocalMatrix()), toWorld.Apply(child.LocalPosition())};
}

RectF Graphic::DrawingRect() const {
    if (const auto* rect = GetGameObject().GetComponent<RectTransform>()) return rect->Rect();
    return {-50, -50, 100, 100};
}

void Graphic::PopulateMesh(Mesh& mesh, const RectF& rect) const {
    mesh.AddRect({rect.x, rect.y}, {rect.xMax(), rect.yMax()}, {0, 1}, {1, 0}, color);
}

bool Graphic::OutsideClip(const DrawItem& prototype, const RectF& worldBounds) {
    if (!prototype.clip) return false;
    const RectF& clip = *prototype.clip;
    return worldBounds.xMax() < clip.x || worldBounds.x > clip.xMax() || worldBounds.yMax() < clip.y ||
           worldBounds.y > clip.yMax();
}

void Graphic::AppendPlaced(DrawList& list, const DrawItem& prototype, const WorldPlacement& placement) const {
    if (color.a <= 0) return;
    Mesh mesh;
    PopulateMesh(mesh, DrawingRect());
    if (mesh.indices.empty()) return;
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (Vertex& v : mesh.vertices) {
        const Vector3 p = placement.toWorld.Apply({v.position.x, v.position.y, 0});
        v.position = {p.x, p.y};
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Most graphics of a scrolled list lie outside its mask: they are left before their mesh
    // is shared out.
    if (OutsideClip(prototype, RectF{minX, minY, maxX - minX, maxY - minY})) return;
    DrawItem item = prototype;
    const GameObject& o = GetGameObject();
    item.object = Ref<GameObject>(const_cast<GameObject*>(&o));
    item.objectPath = o.Path();
    item.position = placement.position;
    // The vertices carry the graphic's own colour; the item's is the tint from above (white, or
    // a button's that cannot be pressed).
    item.color = prototype.color;
    item.mesh = std::make_shared<Mesh>(std::move(mesh));
    if (const std::string name = SpriteName(); !name.empty()) {
        item.sprite = name;
        if (const Sprite* sprite = SpriteLibrary::Shared().Find(name)) item.texture = sprite->texture;
    }
    list.items.push_back(std::move(item));
}

}  // namespace Engine
