/*
 * Adds one DrawItem for the sprite to a draw list, placed with world position, rotation and scale
 * so that parents count; an empty sprite adds nothing.
 */
#include "Engine/Rendering/SpriteRenderer.h"

#include "Engine/Scene/GameObject.h"

namespace Engine {

void SpriteRenderer::AppendTo(DrawList& list) const {
    if (sprite.empty()) return;
    const GameObject& o = GetGameObject();
    const Transform& t = o.GetTransform();
    DrawItem item;
    FillCommon(item);
    item.sprite = sprite;
    item.position = t.Position();
    item.scale = t.LossyScale();
    item.rotation = t.Rotation();
    item.color = color;
    item.flipX = flipX;
    item.flipY = flipY;
    list.items.push_back(std::move(item));
}

}  // namespace Engine
