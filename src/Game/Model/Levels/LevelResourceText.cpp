#include "Game/Model/Levels/LevelResourceText.h"

#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

std::string LoadLevelResourceText(const std::string& path) { return Engine::Services::Resources().LoadText(path); }

}  // namespace Tavorin::Tessaro::Game::Model::Levels
