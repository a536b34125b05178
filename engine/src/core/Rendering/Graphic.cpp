#include "Engine/Rendering/Graphic.h"

#include <algorithm>
#include <limits>

#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/SpriteLibrary.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {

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

void Graphic::AppendTo(DrawList& list, const DrawItem& prototype) const {
    if (color.a <= 0) return;
    Mesh local;
    PopulateMesh(local, DrawingRect());
    if (local.indices.empty()) return;
    const Affine2D toWorld = GetTransform().LocalToWorld();
    auto mesh = std::make_shared<Mesh>(std::move(local));
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (Vertex& v : mesh->vertices) {
        const Vector3 p = toWorld.Apply({v.position.x, v.position.y, 0});
        v.position = {p.x, p.y};
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    if (OutsideClip(prototype, RectF{minX, minY, maxX - minX, maxY - minY})) return;
    DrawItem item = prototype;
    const GameObject& o = GetGameObject();
    item.object = Ref<GameObject>(const_cast<GameObject*>(&o));
    item.objectPath = o.Path();
    item.position = GetTransform().Position();
    item.color = Color{1, 1, 1, 1};
    item.mesh = std::move(mesh);
    if (const std::string name = SpriteName(); !name.empty()) {
        item.sprite = name;
        if (const Sprite* sprite = SpriteLibrary::Shared().Find(name)) item.texture = sprite->texture;
    }
    list.items.push_back(std::move(item));
}

}  // namespace Engine
