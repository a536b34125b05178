/*
 * Writes a layer, and if asked an order, onto all renderers of a subtree, and gives the engine the
 * order of the layer names.
 */
#include "Shared/View/SortingLayers.h"

#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Shared::View {

void SortingLayers::Set(Engine::GameObject& gameObject, const std::string& sortingLayerName, int sortingOrder) {
    for (auto* renderer : gameObject.GetComponentsInChildren<Engine::Renderer>(true)) {
        renderer->sortingLayerName = sortingLayerName;
        // An explicit order gives every renderer the same value; the default keeps the differences
        // between them.
        if (sortingOrder != UNDEFINED_SORTING_ORDER) renderer->sortingOrder = sortingOrder;
    }
    for (auto* canvas : gameObject.GetComponentsInChildren<Engine::Canvas>(true)) canvas->overrideSorting = true;
}

void SortingLayers::InstallOrder() {
    // Position in this list decides the depth: "Default" lies behind LEVEL, and POPUPS in front of
    // all.
    Engine::SortingLayerOrder::Set({"Default", LEVEL, GAME_PANEL, LEVEL_ELEVATED, ACTIVATED_GAME_PANEL, LEVEL_EFFECTS, EDITOR_UI, POPUPS});
}

}  // namespace Tavorin::Tessaro::Shared::View
