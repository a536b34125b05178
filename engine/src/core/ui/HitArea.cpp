/*
 * Takes a touch when the screen point, brought into the object's own units, lies in the box of
 * size around center, edges included; without a main camera nothing is hit.
 */
#include "Engine/UI/HitArea.h"

#include <cmath>

#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {

bool HitArea::RaycastHit(Vector2 screenPoint) const {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const Vector3 world = camera->ScreenToWorld(screenPoint);
    const Vector3 local = GetTransform().InverseTransformPoint({world.x, world.y, GetTransform().Position().z});
    return std::abs(local.x - center.x) <= size.x / 2 && std::abs(local.y - center.y) <= size.y / 2;
}

}  // namespace Engine
