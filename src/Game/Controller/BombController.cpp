#include "Game/Controller/BombController.h"

#include <string>

#include "Game/View/Tiles/TileView.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Controller {

namespace {
const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<BombController>();
    return instance;
}
}  // namespace

void BombController::SpawnBombDedicated(Model::Boosters::BoosterName booster, Shared::Model::PowerUps::PowerUp* /*powerUp*/) {
    log().Warning("SpawnBombDedicated: no dedicated bomb yet - " + Shared::Model::EnumUtil::Name(booster) + " bomb not spawned");
}

void BombController::HandleTileViewClick(View::Tiles::TileView& tileView) {
    log().Debug("HandleTileViewClick: no bomb to aim at " + tileView.GetGameObject().Name());
}

void BombController::Fire() { log().Debug("Fire: no bomb to throw"); }

}  // namespace Tavorin::Tessaro::Game::Controller
