#pragma once
// Steps of the map entry after a won level, played through the game's scenes: a player at a
// level enters the map, the level's win is stored as the won popup leaves it, and the map is
// entered again as after the level.
#include <gtest/gtest.h>

#include "Game/Model/Levels/LevelProgress.h"
#include "Main/View/MainView.h"
#include "Map/Model/MapModel.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/View/SceneLoader.h"

namespace Tavorin::Tessaro::Scenes::Testing {

// The map of a player at `level`, entered through the start popup.
inline void EnterMapAt(GameFlowHarness& game, int level) {
    auto& map = Map::Model::MapModel::instance();
    map.SetCurrentLevelNumberUncapped(level);
    map.SetPreviousLevelNumberUncapped(level);
    map.Save();
    ASSERT_TRUE(TapStartPlay(game.app));
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
}

// What the won popup leaves behind for the map: the level's progress and the next level.
inline void WinLevel(int level, bool solvedOnFirstGo) {
    auto& progress = Game::Model::Levels::LevelProgress::FindOrInitializeByLevelNumber(level);
    progress.startedCount += 1;
    progress.solvedCount += 1;
    progress.solvedOnFirstGo = solvedOnFirstGo;
    progress.Save();
    Map::Model::MapModel::instance().OnMapLevelWon(level);
}

// Back to the map as after a level: the map scene goes through the game's scene loader, then
// the main view enters the map again; ends once the new map is there, its entry work may run on.
inline void ReenterMap(GameFlowHarness& game) {
    auto* loader = Shared::View::SceneLoader::instance();
    ASSERT_NE(loader, nullptr);
    loader->StartRoutine(loader->UnloadSceneCo(Main::View::MainView::MAP_SCENE));
    ASSERT_TRUE(game.app.RunUntil([&] { return game.map() == nullptr; }, 60));
    game.mainView()->OpenMenuMap();
    ASSERT_TRUE(game.app.RunUntil([&] { return game.map() != nullptr; }, 600));
}

// The same, until the map takes taps again.
inline void ReturnToMap(GameFlowHarness& game) {
    ASSERT_NO_FATAL_FAILURE(ReenterMap(game));
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
}

}  // namespace Tavorin::Tessaro::Scenes::Testing
