#pragma once
// Reads a shipped text resource for the level catalogue and level files. One place, so the
// loading rule can change without touching the readers.
#include <string>

namespace Tavorin::Tessaro::Game::Model::Levels {

// Throws Engine::ResourceNotFound when there is no such resource.
std::string LoadLevelResourceText(const std::string& path);

}  // namespace Tavorin::Tessaro::Game::Model::Levels
