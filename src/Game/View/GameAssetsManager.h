#pragma once
// The templates of the level scenes: tiles, add-ons, tips and level animations.
#include "Shared/View/AssetsManagerBase.h"

namespace Tavorin::Tessaro::Game::View {

class GameAssetsManager final : public Shared::View::AssetsManagerBase<GameAssetsManager> {};

}  // namespace Tavorin::Tessaro::Game::View
