/*
 * Answers every catalogue lookup with a LevelFileError that names the catalogue path and the
 * wanted level, as this context has no catalogue to search.
 */
#include "Game/Model/Levels/DetachedLevelContext.h"

#include "Game/Model/Levels/LevelConfig.h"
#include "Game/Model/Levels/LevelFileError.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

std::string DetachedLevelContext::FindLevelJsonText(const std::string& levelGroup, int levelNumber, std::string*) const {
    throw LevelFileError(LevelConfig::CATALOGUE_PATH, "no level " + levelGroup + "/" + std::to_string(levelNumber) +
                                                          " in the catalogue: a detached level is made from its text");
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
