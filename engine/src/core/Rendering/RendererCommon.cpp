/*
 * Fills the parts of a draw item that come from the renderer and its object: identity, path,
 * sorting values and the chain of sorting groups above it.
 */
#include <algorithm>

#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/SortingGroup.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {

void Renderer::FillCommon(DrawItem& item) const {
    const GameObject& o = GetGameObject();
    item.object = Ref<GameObject>(const_cast<GameObject*>(&o));
    item.objectPath = o.Path();
    item.sortingLayer = sortingLayerName;
    item.sortingOrder = sortingOrder;
    item.depth = o.GetTransform().Position().z;
    item.sortingGroups.clear();
    // Starts at the object itself, so a group on the same object counts too.
    for (const GameObject* at = &o; at; at = at->Parent()) {
        const SortingGroup* group = at->GetComponent<SortingGroup>();
        if (!group || !group->Enabled()) continue;
        // The address keeps two groups with equal layer and order apart.
        item.sortingGroups.push_back(SortingGroupKey{reinterpret_cast<std::uintptr_t>(group), group->sortingLayerName,
                                                     group->sortingOrder, at->GetTransform().Position().z});
    }
    std::reverse(item.sortingGroups.begin(), item.sortingGroups.end());  // outermost first
}

}  // namespace Engine
