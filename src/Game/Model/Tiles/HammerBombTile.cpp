#include "Game/Model/Tiles/HammerBombTile.h"

#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/BoosterTile.h"
#include "Game/Model/Tiles/IceTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/MultiBlockingTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
namespace {
const Shared::Model::Log& log() {
    static const auto instance = Shared::Model::Log::For<HammerBombTile>();
    return instance;
}

bool IsHammerTarget(const Tile& t) {
    if (t.isFullyVisible()) {
        if (dynamic_cast<const AddOns::FogAddOn*>(t.addOn())) return true;
        if (const auto* ice = dynamic_cast<const IceTile*>(&t); ice && ice->blockCounter() > 0) return true;
    }
    if (const auto* multi = dynamic_cast<const MultiBlockingTile*>(&t); multi && multi->originalIsAccessible) return true;
    if (t.isAccessible() && (dynamic_cast<const StandardTile*>(&t) || dynamic_cast<const BoosterTile*>(&t) ||
                             dynamic_cast<const MovesChangerTile*>(&t) || dynamic_cast<const KeyTile*>(&t))) {
        return true;
    }
    if (const auto* lock = dynamic_cast<const LockTile*>(&t); lock && lock->originalIsAccessible) return true;
    if (const auto* viral = dynamic_cast<const ViralSpawnTile*>(&t)) {
        const bool result = viral->isAccessible() && viral->counter < 3;
        log().Debug(viral->ToString() + " with counter " + std::to_string(viral->counter) + " is " + (result ? "True" : "False"));
        return result;
    }
    return false;
}
}  // namespace

std::vector<Tile*> HammerBombTile::bombTargetTiles() const {
    std::vector<Tile*> result;
    for (auto* tile : level()->remainingTiles())
        if (IsHammerTarget(*tile)) result.push_back(tile);
    return result;
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
