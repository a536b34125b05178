#pragma once
// The scene loader of the game's first scene.
#include "Shared/View/SceneLoader.h"

namespace Tavorin::Tessaro::Game::View {

class GameSceneLoader final : public Shared::View::SceneLoader {};

}  // namespace Tavorin::Tessaro::Game::View
