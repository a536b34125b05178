#include "Engine/UI/GraphicRaycaster.h"

#include <algorithm>
#include <functional>

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/RaycastTarget.h"

namespace Engine {

namespace {
// Depth first in sibling order: the order things are drawn, so later means on top.
void Collect(GameObject& object, Vector2 point, std::vector<GameObject*>& hits) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& c : object.Components()) {
        auto* target = dynamic_cast<IRaycastTarget*>(c.get());
        if (target && c->IsActiveAndEnabled() && target->RaycastHit(point)) {
            hits.push_back(&object);
            break;
        }
    }
    for (GameObject* child : object.Children()) Collect(*child, point, hits);
}
}  // namespace

std::vector<GameObject*> GraphicRaycaster::Raycast(Vector2 screenPoint) const {
    std::vector<GameObject*> hits;
    if (!IsActiveAndEnabled()) return hits;
    Collect(GetGameObject(), screenPoint, hits);
    std::reverse(hits.begin(), hits.end());
    return hits;
}

}  // namespace Engine
