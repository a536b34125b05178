#include "Scenes/GameScenes.h"

#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "Game/View/GameSceneLoader.h"
#include "Game/View/SocialNetworks/GameInitView.h"
#include "Loader/View/LoaderView.h"
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Main/View/InfoHintView.h"
#include "Main/View/MainAssetsManager.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Scenes/PopupGallery.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/AssetsManager.h"
#include "Shared/View/CoroutineQueueComponent.h"
#include "Shared/View/SortingLayers.h"
#include "Tutorials/View/TutorialsView.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::GameObject;
using Engine::Scene;

namespace {

void BuildBoot(Scene& scene) {
    GameObject::Create("Main Camera", scene).AddComponent<Engine::Camera>();
    GameObject::Create("SceneLoader", scene).AddComponent<Game::View::GameSceneLoader>();
}

void BuildLoader(Scene& scene) {
    GameObject::Create("AssetsManager", scene).AddComponent<Shared::View::AssetsManager>();
    // The cover lies above everything, the popups included, until the game is ready.
    GameObject& loader = GameObject::Create("LoaderView", scene);
    GameObject& cover = SceneBuilding::AddSprite(GameObject::Create("Cover", &loader), SceneBuilding::COVER_SPRITE,
                                                 Shared::View::SortingLayers::POPUPS, SceneBuilding::LOADER_ORDER);
    SceneBuilding::StretchOverScreen(cover);
    GameObject& tipContainer = GameObject::Create("TipContainer", &cover);
    tipContainer.GetTransform().SetLocalPosition({0, -3, 0});
    GameObject::Create("Tip", &tipContainer);
    loader.AddComponent<Loader::View::LoaderView>();
}

void BuildGame(Scene& scene) { GameObject::Create("GameInit", scene).AddComponent<Game::View::SocialNetworks::GameInitView>(); }

void BuildMainAssets(Scene& scene) {
    GameObject& manager = GameObject::Create("MainAssetsManager", scene);
    for (const char* group : {"AnimatedCharacters", "Avatars", "Icons", "Tiles"}) GameObject::Create(group, &manager);
    manager.AddComponent<Main::View::MainAssetsManager>();
}

void BuildTutorial1(Scene& scene) { GameObject::Create("TutorialsView", scene).AddComponent<Tutorials::View::TutorialsView>(); }

void BuildMain(Scene& scene, const GameScenes::Options& options) {
    GameObject::Create("MainView", scene).AddComponent<Main::View::MainView>();
    GameObject::Create("CurrenciesPanel", scene).AddComponent<Main::View::CurrenciesPanel::CurrenciesPanelView>();

    GameObject& popupManager = GameObject::Create("PopupManager", scene);
    popupManager.AddComponent<Shared::View::CoroutineQueueComponent>();
    GameObject& hint = GameObject::Create("InfoHint", &popupManager);
    GameObject::Create("InfoHintText", &hint);
    hint.AddComponent<Main::View::InfoHintView>();
    if (options.popupGallery) PopupGallery::Build(scene, popupManager);
    popupManager.AddComponent<Main::View::PopupManager>();
}

}  // namespace

void GameScenes::Register(const Options& options) {
    Engine::SceneManager::RegisterScene(BOOT_SCENE, BuildBoot);
    Engine::SceneManager::RegisterScene("Loader", BuildLoader);
    Engine::SceneManager::RegisterScene("Game", BuildGame);
    Engine::SceneManager::RegisterScene("MainAssets", BuildMainAssets);
    Engine::SceneManager::RegisterScene("Tutorial1", BuildTutorial1);
    Engine::SceneManager::RegisterScene("Main", [options](Scene& scene) { BuildMain(scene, options); });
}

}  // namespace Tavorin::Tessaro::Scenes
