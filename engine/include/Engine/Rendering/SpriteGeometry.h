#pragma once
// The world-space quad of a sprite item: the sprite's region sized by its pixels per unit,
// held at its pivot, flipped (the picture mirrors inside its quad), scaled, turned about z
// and placed at the item's position.
#include "Engine/Rendering/DrawList.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/Sprite.h"

namespace Engine {

void BuildSpriteQuad(const DrawItem& item, const Sprite& sprite, Mesh& mesh);

}  // namespace Engine
