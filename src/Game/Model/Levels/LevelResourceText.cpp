/*
 * Loads a text resource by its path below one fixed root folder, keeping no copy here.
 */
#include "Game/Model/Levels/LevelResourceText.h"

#include "Shared/Model/FileUtil.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

std::string LoadLevelResourceText(const std::string& path) { return Shared::Model::FileUtil::LoadTextFile("Assets/GameShared/Resources", path); }

}  // namespace Tavorin::Tessaro::Game::Model::Levels
