#include "Engine/Rendering/SpriteRenderer.h"

#include "Engine/Scene/GameObject.h"

namespace Engine {

void SpriteRenderer::AppendTo(DrawList& list) const {
    if (sprite.empty()) return;
    const GameObject& o = GetGameObject();
    const Transform& t = o.GetTransform();
    DrawItem item;
    item.object = Ref<GameObject>(const_cast<GameObject*>(&o));
    item.objectPath = o.Path();
    item.sprite = sprite;
    item.sortingLayer = sortingLayerName;
    item.sortingOrder = sortingOrder;
    item.position = t.Position();
    item.scale = t.LossyScale();
    item.rotation = t.Rotation();
    item.color = color;
    item.flipX = flipX;
    item.flipY = flipY;
    list.items.push_back(std::move(item));
}

}  // namespace Engine
