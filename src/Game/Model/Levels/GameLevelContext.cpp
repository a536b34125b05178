/*
 * Answers a level's questions about the world around it by handing each one to the model that
 * holds the answer, with no logic in between. The class adds no fields and caches nothing, so an
 * answer reflects the state of that model at the moment of the call.
 */
#include "Game/Model/Levels/GameLevelContext.h"

#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/LevelLoader.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Game/Model/Levels/MapProgress.h"
#include "Shared/Model/Areas/AreaConfig.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

std::shared_ptr<const LevelContext> GameLevelContext::Instance() {
    // Built once, on the first call, even if several threads arrive together; the static keeps its
    // own reference, so the context outlives any level that lets go of its copy.
    static const auto instance = std::make_shared<const GameLevelContext>();
    return instance;
}

std::string GameLevelContext::FindLevelJsonText(const std::string& levelGroup, int levelNumber, std::string* resourcePath) const {
    return LevelLoader::LoadLevelJsonText(levelGroup, levelNumber, resourcePath);
}

LevelProgress* GameLevelContext::FindProgress(int levelNumber) const {
    // The address of a returned reference, so the result is not null and writes through it reach
    // that very record.
    return &LevelProgress::FindOrInitializeByLevelNumber(levelNumber);
}

int GameLevelContext::CurrentMapLevelNumberUncapped() const {
    return MapProgress::Current().currentLevelNumberUncapped();
}

int GameLevelContext::CurrentMapLevelNumberCapped() const { return MapProgress::Current().currentLevelNumberCapped(); }

int GameLevelContext::MovesBonusForLevelNumber(int levelNumber) const {
    return MapProgress::Current().GetMovesBonusForLevelNumber(levelNumber);
}

bool GameLevelContext::HasInfiniteEnergy() const { return Shared::Model::Currencies::Currency::energy().hasInfiniteEnergy(); }

// Unlike FindProgress, this hands on the pointer exactly as FindByName returns it, with no check
// here.
Boosters::Booster* GameLevelContext::FindBooster(Boosters::BoosterName name) const { return Boosters::Booster::FindByName(name); }

const Shared::Model::Areas::AreaConfig& GameLevelContext::FindAreaConfig(int levelNumber) const {
    return Shared::Model::Areas::AreaConfig::FindByLevelNumber(levelNumber);
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
