#include "Scenes/SceneBuilding.h"

#include "Engine/Rendering/SpriteRenderer.h"

namespace Tavorin::Tessaro::Scenes {

Engine::GameObject& SceneBuilding::AddSprite(Engine::GameObject& object, const std::string& sprite,
                                             const std::string& sortingLayer, int sortingOrder) {
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingLayerName = sortingLayer;
    renderer.sortingOrder = sortingOrder;
    return object;
}

namespace {
// The main camera shows 10 units of height; this covers a phone screen in either direction.
constexpr float kStretch = 40;
}  // namespace

void SceneBuilding::StretchOverScreen(Engine::GameObject& object) { object.GetTransform().SetLocalScale({kStretch, kStretch, 1}); }

Engine::Vector3 SceneBuilding::UnstretchedScale() { return {1 / kStretch, 1 / kStretch, 1}; }

void SceneBuilding::AddCover(Engine::GameObject& popup) {
    AddSprite(popup, COVER_SPRITE, Shared::View::SortingLayers::POPUPS, 0);
    auto* cover = popup.GetComponent<Engine::SpriteRenderer>();
    cover->color = {0, 0, 0, 0.6f};
    StretchOverScreen(popup);
}

}  // namespace Tavorin::Tessaro::Scenes
