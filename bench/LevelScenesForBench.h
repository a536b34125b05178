#pragma once
// The level screen's scenes loaded into a headless app and shown, for the benchmarks that
// time its frames.
#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/Services.h"
#include "Game/View/LevelView.h"
#include "Scenes/Level/LevelScenes.h"

namespace BenchFrames {

inline Tavorin::Tessaro::Game::View::LevelView* LoadLevelScenes(Engine::Headless::TestApp& app) {
    Engine::SceneManager::RegisterScene("GameAssets", Tavorin::Tessaro::Scenes::LevelScenes::BuildGameAssets);
    Engine::SceneManager::RegisterScene("GameShared", Tavorin::Tessaro::Scenes::LevelScenes::BuildGameShared);
    Engine::SceneManager::LoadSceneAsync("GameAssets");
    Engine::SceneManager::LoadSceneAsync("GameShared");
    app.RunFrames(2);
    auto* view = Tavorin::Tessaro::Game::View::LevelView::instance();
    view->SetVisible(true);
    return view;
}

}  // namespace BenchFrames
