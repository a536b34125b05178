#include "Scenes/MapScene.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Map/View/MapView.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::GameObject;
using Shared::View::SortingLayers;

void MapScene::Build(Engine::Scene& scene) {
    GameObject& map = GameObject::Create("MapView", scene);
    GameObject& canvasMap = GameObject::Create("Canvas Map", &map);
    SceneBuilding::AddCanvas(canvasMap, SortingLayers::LEVEL, -100);
    // Until the map's own pictures exist it stands on the ground of the map's levels.
    SceneBuilding::AddImage(SceneBuilding::AddStretchedUi(canvasMap, "Background"), "Backgrounds/Map");

    GameObject& canvasUI = GameObject::Create("CanvasUI", &map);
    // Over the map on its own layer, whatever order the other layers are given.
    SceneBuilding::AddCanvas(canvasUI, SortingLayers::LEVEL, 100);
    canvasUI.AddComponent<Engine::GraphicRaycaster>();
    GameObject& bottomPanel = SceneBuilding::AddUi(canvasUI, "BottomPanel", {0, -700}, {1080, 300});
    GameObject& play = SceneBuilding::AddUi(bottomPanel, "PlayButton", {0, 0}, {520, 160});
    SceneBuilding::AddImage(play, "UI/ButtonGreen", Engine::Image::Type::Sliced);
    play.AddComponent<Engine::Button>();
    SceneBuilding::AddLabel(SceneBuilding::AddStretchedUi(play, "Text"), "", 64, SceneBuilding::Hex(0xFFFFFF), true);
    map.AddComponent<Map::View::MapView>();
}

}  // namespace Tavorin::Tessaro::Scenes
