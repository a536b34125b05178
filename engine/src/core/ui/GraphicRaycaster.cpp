#include "Engine/UI/GraphicRaycaster.h"

#include <algorithm>

#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Graphic.h"
#include "Engine/Rendering/RectMask.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/RaycastTarget.h"

namespace Engine {

namespace {

// The screen point in the object's own units, or false without a camera.
bool ToLocal(const Transform& transform, Vector2 screenPoint, Vector2& local) {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const Vector3 world = camera->ScreenToWorld(screenPoint);
    const Vector3 p = transform.InverseTransformPoint({world.x, world.y, transform.Position().z});
    local = {p.x, p.y};
    return true;
}

// A canvas graphic takes touches on its rectangle, unless it says it does not.
bool GraphicHit(const Graphic& graphic, Vector2 screenPoint) {
    if (!graphic.raycastTarget || !graphic.IsActiveAndEnabled()) return false;
    Vector2 local;
    return ToLocal(graphic.GetTransform(), screenPoint, local) && graphic.DrawingRect().Contains(local);
}

bool Hit(const Component& c, Vector2 screenPoint) {
    if (const auto* target = dynamic_cast<const IRaycastTarget*>(&c))
        if (c.IsActiveAndEnabled() && target->RaycastHit(screenPoint)) return true;
    if (const auto* graphic = dynamic_cast<const Graphic*>(&c)) return GraphicHit(*graphic, screenPoint);
    return false;
}

// Outside a mask nothing below it shows, so nothing below it takes the touch either: the
// items a scroll view has scrolled out of sight cannot be tapped.
bool ClippedAway(const GameObject& object, Vector2 screenPoint) {
    const auto* mask = object.GetComponent<RectMask>();
    const auto* rect = object.GetComponent<RectTransform>();
    if (!mask || !mask->Enabled() || !rect) return false;
    Vector2 local;
    return ToLocal(object.GetTransform(), screenPoint, local) && !rect->Rect().Contains(local);
}

// Depth first in sibling order: the order things are drawn, so later means on top. A child
// with a raycaster of its own (a popup inside a screen) is that raycaster's to answer for,
// so switching it off really hides the popup from touches.
void Collect(GameObject& object, Vector2 point, std::vector<GameObject*>& hits, const GraphicRaycaster& owner) {
    if (!object.ActiveInHierarchy()) return;
    if (const auto* own = object.GetComponent<GraphicRaycaster>(); own && own != &owner) return;
    for (const auto& c : object.Components()) {
        if (Hit(*c, point)) {
            hits.push_back(&object);
            break;
        }
    }
    if (ClippedAway(object, point)) return;
    for (GameObject* child : object.Children()) Collect(*child, point, hits, owner);
}

}  // namespace

std::vector<GameObject*> GraphicRaycaster::Raycast(Vector2 screenPoint) const {
    std::vector<GameObject*> hits;
    if (!IsActiveAndEnabled()) return hits;
    Collect(GetGameObject(), screenPoint, hits, *this);
    std::reverse(hits.begin(), hits.end());
    return hits;
}

}  // namespace Engine
