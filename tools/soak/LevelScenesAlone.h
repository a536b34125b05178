#pragma once
// The level screen's scenes alone (the tile templates and the level screen, none of the
// start-up scenes) loaded into a headless app, as the soak, the tests of the level screen and
// the benchmarks of its frames run them.
#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/SceneManager.h"
#include "Game/View/LevelView.h"
#include "Scenes/Level/LevelScenes.h"

namespace Tavorin::Tessaro::Tools::Soak {

// The level screen, shown; null when the scenes made none.
inline Game::View::LevelView* LoadLevelScenesAlone(Engine::Headless::TestApp& app) {
    Engine::SceneManager::RegisterScene("GameAssets", Scenes::LevelScenes::BuildGameAssets);
    Engine::SceneManager::RegisterScene("GameShared", Scenes::LevelScenes::BuildGameShared);
    Engine::SceneManager::LoadSceneAsync("GameAssets");
    Engine::SceneManager::LoadSceneAsync("GameShared");
    app.RunFrames(2);
    Game::View::LevelView* view = Game::View::LevelView::instance();
    if (view) view->SetVisible(true);
    return view;
}

}  // namespace Tavorin::Tessaro::Tools::Soak
